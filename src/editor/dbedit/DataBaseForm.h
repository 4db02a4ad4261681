// "Database": the modal window with one tab per database section. It hosts one
// page at a time, recreated on every tab change; OK and Apply save the whole
// database file, and every close reads the file back.
#pragma once

#include <QPushButton>
#include <QTabBar>
#include <span>

#include "editor/app/FormLcfBase.h"
#include "editor/dbedit/DataBaseBase.h"

namespace tessaly {

class TRuntimeData;

using PageFactory = TFormDataBaseBase* (*)(TDataBaseContext& context, int tab, QWidget* owner);

struct DataBasePageSlot {
  const char* caption;
  const char* pageClass;
  int helpTopic;
  int clipboardFormat;  // 0: none
  PageFactory create;   // null while the page is not built: its tab is disabled
};

// The seventeen tabs, in order.
std::span<const DataBasePageSlot> DataBasePageSlots();

inline constexpr int kCommonEventsTab = 16;

// Makes the next database window open at `tab` with record `recordId` selected;
// false (and nothing changed) while that tab's page is not built.
bool OpenDataBaseNextAt(int tab, int32_t recordId);

class TFormDataBase : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormDataBase(TDataBaseContext& context, QWidget* owner = nullptr);
  ~TFormDataBase() override;

  // The main window's map tree and current map, passed on to every page.
  void SetMaps(TLcfMapTree* mapTree, TLcfMap* currentMap);

  QTabBar* TabControl() const { return tabControl_; }
  TFormDataBaseBase* Page() const { return page_; }

  void TabControlChange();
  void SelectNextTab();
  void SelectPrevTab();
  void ButtonOkClick();
  void ButtonApplyClick();
  void ButtonHelpClick();
  // Saves the whole database; false (after telling the user) when refused or failed.
  bool SaveDataBase();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  // Grows the window when the page asks for more room (a page showing other
  // groups for another kind of record).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PageModified();
  void ReleasePage();
  // Makes the window large enough for the page to show without scrolling, as
  // far as the screen's free area allows.
  void GrowToPage();
  // Reads the database file back, discarding whatever was not saved.
  void ReloadDataBase();

  TDataBaseContext& context_;
  TLcfMapTree* mapTree_ = nullptr;
  TLcfMap* currentMap_ = nullptr;
  QTabBar* tabControl_;
  TScrollFrame* foundation_;
  TFormDataBaseBase* page_ = nullptr;
  QPushButton* buttonApply_;
  QPushButton* buttonHelp_;
  bool activated_ = false;
  bool closed_ = false;
};

// Opens the window modally over `owner` (the main window's "Database...").
void RunDatabaseWindow(QWidget* owner, TDataBaseContext& context, TLcfMapTree* mapTree, TLcfMap* currentMap);
// The window's context over the open project of the running editor: its code
// page, folders, and pictures from the project and the run-time package.
TDataBaseContext DataBaseContextFor(TRuntimeData& data, TLcfDataBase& database, IClipboard& clipboard);
// The same for the open project of the running editor, with the system
// clipboard; `confirmExpertSettings` is the extension's confirmation, if any.
void RunDatabaseWindow(QWidget* owner, TRuntimeData& data, TLcfDataBase& database, TLcfMapTree* mapTree,
                       TLcfMap* currentMap, std::function<bool()> confirmExpertSettings = {});

}  // namespace tessaly
