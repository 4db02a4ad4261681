// The page contract of the database window (TFormDataBaseBase) and the record
// list behaviour every list page shares (TFormDataListPage): the ID list,
// "Maximum Number", copy, paste, clear, cut, multi-copy, F4 and F5, and the
// remembered list position.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "core/database/DataBaseObj.h"
#include "core/graphics/MaterialSource.h"
#include "core/storage/Clipboard.h"
#include "core/text/CodePage.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/dbedit/PageBinding.h"

class QMenu;

namespace tessaly {

class TLcfMapTree;
class TLcfMap;

// What pages work on: the open database and the services around it.
struct TDataBaseContext {
  TLcfDataBase& database;
  IPrompter& prompter;
  IClipboard& clipboard;
  CodePage codePage = CodePage::Cp932;
  std::filesystem::path projectFolder;
  std::filesystem::path editorFolder;
  MaterialResolver resolver = {};        // finds pictures for previews; none shows empty frames
  std::filesystem::path rtpFolder = {};  // material lists add its names with " <RTP>"; empty for none
  // Plays a sound effect of the "Sound" folder (name, volume, tempo, balance);
  // none plays nothing.
  std::function<void(const ByteString& name, int volume, int tempo, int balance)> playSound = {};
  // The extension's confirmation before the expert settings; empty without it.
  std::function<bool()> confirmExpertSettings = {};
};

inline constexpr std::string_view kClipboardDamagedText =
    "The clipboard holds damaged data.\rNothing was pasted.";

class TFormDataBaseBase : public QWidget {
  Q_OBJECT

 public:
  TFormDataBaseBase(TDataBaseContext& context, QWidget* owner);

  std::function<void()> OnModified;
  TLcfMapTree* MapTree = nullptr;
  TLcfMap* CurrentMap = nullptr;

  // After each change a page makes to a record.
  virtual void DoModified();
  virtual void UpdateView() {}
  virtual void LoadRecord() {}
  virtual void SelectPrevRecord() {}
  virtual void SelectNextRecord() {}

 protected:
  TDataBaseContext& context_;
};

// "%.4d:%s" of the record at the position.
QString RecordListLine(const TCatalog& catalog, int index, CodePage codePage);
// The text of the list line of the record at a position.
using ListLineText = std::function<QString(int index)>;
// Fills the list with one line per record (creating record 1 in an empty
// catalog), keeping the selected line where it still exists, else the last.
void FillDataList(QListWidget* list, TCatalog& catalog, const ListLineText& lineOf);
// Sets the top line, then the selection; line 0 when nothing is selected then.
void RestoreListPosition(QListWidget* list, int topLine, int selectedLine);
// Rewrites the selected line from its record.
void RefreshDataListLine(QListWidget* list, const ListLineText& lineOf);
int TopLine(const QListWidget* list);

struct ListPageInfo {
  int tab;              // the window's tab (the key of the remembered position)
  const char* caption;  // the title banner
  int clipboardFormat;
};

class TFormDataListPage : public TFormDataBaseBase {
  Q_OBJECT

 public:
  TFormDataListPage(TDataBaseContext& context, const ListPageInfo& info, TCatalog& catalog, QWidget* owner);
  ~TFormDataListPage() override;

  TCatalogItem* CurrentRecord() const { return currentRecord_; }
  bool Loading() const { return loading_; }
  TSmartListBox* DataList() const { return dataList_; }
  TCatalog& Catalog() const { return catalog_; }

  // Shows the record of the selected line unless it is already shown.
  void DataListClick();
  // Loads the current record again.
  void ReloadRecord();
  void SelectPrevRecord() override;
  void SelectNextRecord() override;

  void ButtonMaxClick();
  void Menu_DataCopyClick();
  void Menu_DataPasteClick();
  void Menu_DataClearClick();
  void Menu_DataCutClick();
  void Menu_DataMultiCopyClick();

 protected:
  // The area right of the list where the page puts its controls.
  QWidget* Body() const { return body_; }
  // The record list's popup menu, for a page's own entries.
  QMenu* ListPopup() const { return popup_; }
  // Adds an entry to the record list's popup menu whose key works while the
  // list has the focus.
  QAction* AddListAction(const char* name, const QString& caption, const QKeySequence& key);
  // The list line of the record at the position: "%.4d:%s" unless a page
  // shows more.
  virtual QString ListLine(int index) const;
  // Rewrites the selected line from its record.
  void RefreshListLine();
  // Binds the page's declared fields; call before Start.
  TFieldBinder& Bind(std::vector<FieldBinding> rows);
  TFieldBinder* Binder() const { return binder_.get(); }
  // Fills the list, restores the remembered position and shows the record; the
  // last step of a page's constructor.
  void Start();
  // Runs before the controls are loaded (the loading flag is set): repairs that
  // do not count as changes, ranges opened for the new record.
  virtual void PrepareRecord() {}
  // Loads the hand-made controls from CurrentRecord (the loading flag is set
  // and the bound fields are loaded already).
  virtual void LoadControls() {}
  // A bound field was written: the line follows a name, then DoModified.
  virtual void FieldWritten(const FieldBinding& row);

 private:
  void ShowRecordOfLine();
  void FillList();

  ListPageInfo info_;
  TCatalog& catalog_;
  TCatalogItem* currentRecord_ = nullptr;
  bool loading_ = false;
  TSmartListBox* dataList_;
  QWidget* body_;
  QMenu* popup_;
  QAction* menuPaste_;
  std::unique_ptr<TFieldBinder> binder_;
};

}  // namespace tessaly
