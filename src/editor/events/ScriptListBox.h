// The script list: one text row per command line, painted only where rows are
// visible, selecting whole commands with their blocks, with the pop-up menu
// that inserts, edits, cuts, copies, pastes and deletes command lines.
#pragma once

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/EventScriptConverter.h"
#include "core/text/CodePage.h"
#include "editor/events/CommandDialogRegistry.h"
#include "editor/events/ScriptListModel.h"

namespace tessaly {

class IClipboard;

// What the list asks of its surroundings. Every member may be empty.
struct ScriptListHooks {
  // The command picker: fills `lines` with a new command (opener at indent 0).
  std::function<bool(QWidget* owner, TLcfEventScriptList& lines)> pickCommand;
  // Asked once per paste when pasted lines do not belong here: true keeps them.
  std::function<bool()> keepForeignLines;
  // The background of a row that is not selected.
  std::function<QColor(int row, QColor listColor)> rowBackground;
  // The list text of a line in the project's code page; it may end in a
  // colour tag. Empty: the converter's own text.
  std::function<std::string(const EventScriptContext& context, const TLcfEventScriptLine& line)> listText;
  // Draws a list text with its top left at (x, y); false leaves the drawing to the list.
  std::function<bool(QPainter& painter, int x, int y, std::string_view listText, const QColor& background,
                     const QColor& highlight)>
      drawLine;
  // The plain text put on the clipboard beside the copied lines (project code page).
  std::function<std::string(const std::vector<std::string>& listTexts)> copyAsText;
  // The texts of the picture commands. Empty: the converter's own.
  PictureTextHook pictureText;
};

// The hooks every new script list starts with; the main window fills them
// from its plug-in.
ScriptListHooks& SharedScriptListHooks();

class TKestrelExtension;
// The plug-in's list texts, drawing, row colours, copied text, paste warning
// and picture texts; no hooks when it is not bound. `extension` must outlive
// the hooks.
ScriptListHooks ScriptListHooksOf(TKestrelExtension& extension);

class TScriptListBox : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TScriptListBox(QWidget* parent = nullptr);

  // The script shown and edited (not owned; it must outlive its use here) and
  // what its dialogs and texts work in. The script gets its end line.
  void SetScript(TLcfEventScriptList* script, const EvCmdContext& context, ScriptPlace place);
  TLcfEventScriptList* Script() const { return script_; }
  void SetCodePage(CodePage codePage) { codePage_ = codePage; }
  void SetClipboard(IClipboard* clipboard) { clipboard_ = clipboard; }
  void SetHooks(ScriptListHooks hooks) { hooks_ = std::move(hooks); }
  ScriptListHooks& Hooks() { return hooks_; }
  void SetRegistry(const CommandDialogRegistry* registry) { registry_ = registry; }

  // Rows follow the script again (texts are rebuilt for the rows shown).
  void Refresh();
  int Count() const { return static_cast<int>(shapes_.size()); }
  // The row's text as shown (without a colour tag), converted when first needed.
  QString ItemText(int row) const;
  // The row's list text as the hooks gave it (project code page, colour tag kept).
  const std::string& ListText(int row) const;
  // How many rows have been converted to text since the last Refresh.
  int ConvertedRows() const { return convertedRows_; }

  const ScriptSelection& Selection() const { return selection_; }
  int ItemIndex() const { return selection_.itemIndex; }
  // The selection rule; `extend` keeps the anchor as Shift does.
  void SetItemIndex(int row, bool extend = false);
  void SetSelection(const ScriptSelection& selection);
  int TopIndex() const;
  void SetTopIndex(int row);
  int RowHeight() const { return rowHeight_; }
  int VisibleRows() const;
  int RowAt(int y) const;

  // The plain text that Copy puts beside the lines.
  QString SelectionAsText() const;

  ScriptMenuState MenuState() const;
  QMenu* PopupMenu() const { return menu_; }

  // The pop-up commands.
  void InsertCommand();
  void EditCommand();
  void CutLines();
  void CopyLines();
  void PasteLines();
  void DeleteLines();
  void SelectAll();

 signals:
  // Before and after every change of the script (the owner keeps undo steps
  // and its changed flag).
  void AboutToChange();
  void ScriptChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void CreateMenu();
  void UpdateMenu();
  void UpdateScrollBars();
  void ScrollIntoView(int row);
  void ScrollTick();
  bool ClipboardHasLines() const;
  IClipboard& Clip() const;
  // Replaces rows [first, end) of the script with `lines` re-based to the
  // indent of row `first` and refreshes; an empty `lines` only deletes.
  void ReplaceRows(int first, int end, const TLcfEventScriptList& lines);
  TEventScriptConverter Converter() const;

  TLcfEventScriptList* script_ = nullptr;
  EvCmdContext context_;
  ScriptPlace place_ = ScriptPlace::MapEvent;
  CodePage codePage_ = CodePage::Cp932;
  IClipboard* clipboard_ = nullptr;
  const CommandDialogRegistry* registry_ = nullptr;
  ScriptListHooks hooks_;

  std::vector<ScriptRowShape> shapes_;
  struct RowText {
    std::string list;
    QString shown;
  };
  const RowText& TextOf(int row) const;
  mutable std::vector<std::optional<RowText>> texts_;
  mutable int convertedRows_ = 0;
  mutable int widestRow_ = 0;
  ScriptSelection selection_;
  int rowHeight_ = 13;
  bool dragging_ = false;
  QPoint lastMouse_;
  QTimer scrollTimer_;
  QMenu* menu_ = nullptr;
  QAction* actions_[7] = {};
};

}  // namespace tessaly
