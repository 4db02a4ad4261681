/*
 * Builds the event command pickers: a tabbed grid for map and common events and a single grid for
 * troop pages, with each button bound to one command code. A click runs Choose. Choose either runs
 * the registered dialog for that code or builds the lines straight from the command table, then
 * stores them in lines_ and accepts, so Lines() only holds a result after an accepted exec. The
 * map picker remembers the last button through the shared editor memory and reopens on that
 * button's tab. PickEventCommand chooses the picker from the context, places it relative to the
 * owner's window and runs it modally.
 */
#include "editor/events/EvCmdList.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "core/events/EventCode.h"
#include "editor/app/HelperUtils.h"
#include "editor/events/EventEditorMemory.h"

namespace tessaly {

namespace {

// Buttons fill each grid column from top to bottom, so position 10 (the eleventh button) goes to
// row 0 of column 1.
constexpr int kRowsPerColumn = 10;

// An unknown code gets an empty caption instead of failing. The caption is read as Latin-1 using
// its explicit size.
QString Caption(int32_t code) {
  const EventCodeInfo* info = FindEventCode(code);
  return info ? QString::fromLatin1(info->caption.data(), static_cast<qsizetype>(info->caption.size()))
              : QString();
}

// This is the only button row in both pickers. A command is chosen by clicking its button, so the
// row needs just Cancel, which rejects the dialog.
void AddCancelRow(QDialog* dialog, QVBoxLayout* layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace

// An unknown code still gives one line, with no parameters. A loop opener is passed to BuildBlock
// with one empty BlockPart, so the caller gets the whole block instead of a lone opener.
TLcfEventScriptList DirectCommandLines(int32_t code) {
  const EventCodeInfo* info = FindEventCode(code);
  TLcfEventScriptLine opener;
  opener.code = code;
  opener.SetParamCount(info ? info->paramCount : 0);
  if (info && info->shape == BlockShape::Loop) return BuildBlock(opener, {BlockPart{}});
  TLcfEventScriptList lines;
  lines.Append(opener);
  return lines;
}

TFormEvCmdPicker::TFormEvCmdPicker(QWidget* owner, const EvCmdContext& context,
                                   const CommandDialogRegistry& registry)
    : TFormLcfBase(owner), context_(context), registry_(registry) {
  setWindowTitle(QStringLiteral("Event Commands"));
}

// Each button is recorded in buttons_ so that ButtonOf and Choose can find it by code. The object
// name pads the code to five digits, so code 1010 becomes Button01010. A button is enabled only
// when its command needs no dialog or the registry has one.
QPushButton* TFormEvCmdPicker::AddButton(int32_t code, QWidget* parent) {
  auto* button = new QPushButton(Caption(code), parent);
  button->setObjectName(QStringLiteral("Button%1").arg(code, 5, 10, QLatin1Char('0')));
  const EventCodeInfo* info = FindEventCode(code);
  const bool direct = info && info->Dialog() == DialogKind::Direct;
  button->setEnabled(direct || registry_.Has(code));
  // The code is captured by value, so each button chooses its own command.
  connect(button, &QPushButton::clicked, this, [this, code] { Choose(code); });
  buttons_[code] = button;
  return button;
}

QPushButton* TFormEvCmdPicker::ButtonOf(int32_t code) const {
  auto found = buttons_.find(code);
  return found == buttons_.end() ? nullptr : found->second;
}

// A code this picker does not offer, or one whose button is disabled, returns false without side
// effects.
bool TFormEvCmdPicker::Choose(int32_t code) {
  QPushButton* button = ButtonOf(code);
  if (!button || !button->isEnabled()) return false;
  // Chosen runs before the dialog, so the map picker remembers the button even when the command's
  // dialog is then cancelled.
  Chosen(code);
  TLcfEventScriptList lines;
  // A registered dialog takes precedence over the table: a code with a dialog never goes through
  // DirectCommandLines.
  if (registry_.Has(code)) {
    if (!registry_.Run(code, this, context_, lines).accepted) return false;
  } else {
    lines = DirectCommandLines(code);
  }
  // An accepted dialog that produced no lines leaves the picker open, just as a cancelled one
  // does.
  if (lines.Count() == 0) return false;
  lines_ = std::move(lines);
  // lines_ is filled before accept, so a caller reading Lines() after exec returns already sees
  // them.
  accept();
  return true;
}

TFormEvCmdList::TFormEvCmdList(QWidget* owner, const EvCmdContext& context,
                               const CommandDialogRegistry& registry)
    : TFormEvCmdPicker(owner, context, registry) {
  setObjectName(QStringLiteral("TFormEvCmdList"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("PageControl"));
  // Each tab lays out the codes MapPickerTab gives it, and tab captions are 1-based numbers.
  for (int tab = 0; tab < kMapPickerTabs; ++tab) {
    auto* page = new QWidget(tabs_);
    auto* grid = new QGridLayout(page);
    int position = 0;
    for (int32_t code : MapPickerTab(tab)) {
      grid->addWidget(AddButton(code, page), position % kRowsPerColumn, position / kRowsPerColumn);
      ++position;
    }
    // The stretch row below the last button row keeps short columns pinned to the top.
    grid->setRowStretch(kRowsPerColumn, 1);
    tabs_->addTab(page, QString::number(tab + 1));
  }
  // Dividing the remembered button index by the tab size gives its tab. The clamp stops a stale or
  // out-of-range index from selecting a tab that does not exist.
  const int remembered = EventEditorMemory::Shared().lastMapPickerButton / EventCodeInfo::kMapPickerTabSize;
  tabs_->setCurrentIndex(std::clamp(remembered, 0, kMapPickerTabs - 1));
  layout->addWidget(tabs_);
  AddCancelRow(this, layout);
}

void TFormEvCmdList::Chosen(int32_t code) {
  // Only codes with a map button position (MapButton() >= 0) are remembered. Any other code leaves
  // the last tab unchanged.
  if (const EventCodeInfo* info = FindEventCode(code); info && info->MapButton() >= 0) {
    EventEditorMemory::Shared().lastMapPickerButton = info->MapButton();
  }
}

TFormEvCmdList2::TFormEvCmdList2(QWidget* owner, const EvCmdContext& context,
                                 const CommandDialogRegistry& registry)
    : TFormEvCmdPicker(owner, context, registry) {
  setObjectName(QStringLiteral("TFormEvCmdList2"));
  auto* layout = new QVBoxLayout(this);
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  int position = 0;
  // All battle codes go on one panel, using the same column filling as the map tabs.
  for (int32_t code : BattlePickerCodes()) {
    grid->addWidget(AddButton(code, panel), position % kRowsPerColumn, position / kRowsPerColumn);
    ++position;
  }
  layout->addWidget(panel);
  AddCancelRow(this, layout);
}

// No registry is passed here, so both pickers use their constructors' default registry.
bool PickEventCommand(QWidget* owner, const EvCmdContext& context, TLcfEventScriptList& lines) {
  std::unique_ptr<TFormEvCmdPicker> picker;
  if (context.InTroopPage()) {
    picker = std::make_unique<TFormEvCmdList2>(owner, context);
  } else {
    picker = std::make_unique<TFormEvCmdList>(owner, context);
  }
  if (owner) {
    // Without an owner, the picker keeps Qt's default placement. With one, it is moved to a fixed
    // offset from the owner window's top-left corner and then kept on screen.
    picker->move(owner->window()->mapToGlobal(QPoint(352, 72)));
    KeepOnScreen(picker.get());
  }
  if (picker->exec() != QDialog::Accepted) return false;
  // The caller's list is written only on acceptance; after a cancel it keeps its previous content.
  lines = picker->Lines();
  return true;
}

}  // namespace tessaly
