/*
 * Builds the common event page: a name field bound through the field binder, a trigger combo, a
 * condition switch check box with its switch picker, and the event editor's script list showing
 * the current record's script. Controls write straight into the current record through Event(),
 * and each edit ends in DoModified. LoadControls copies the record into the controls, and
 * UpdateView enables the switch controls from the trigger and the check box. The script list is
 * re-pointed on every load, and again on show when the map tree it took its map names from has
 * changed.
 */
#include "editor/dbedit/ED_CommonEvent.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editor/dbedit/PageForms.h"
#include "editor/events/ED_Event.h"
#include "editor/events/EvCmdList.h"

namespace tessaly {

namespace {

using C = TLcfCommonEventItem;

// The name is the only binder-driven field; the trigger, switch and script controls are wired by
// hand in BuildLayout.
std::vector<FieldBinding> CommonEventFields() {
  return {TextRow<C>("OverEdit1", "Name", &C::name, 20, true)};
}

}  // namespace

// Bind must come before BuildLayout, which pulls the bound name row into its group, and Start is
// called only after every control exists.
TFormEDCommonEvent::TFormEDCommonEvent(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataListPage(context, {tab, "Common Events", clipformat::kCommonEvents},
                        context.database.commonEvents, owner) {
  setObjectName(QStringLiteral("FormEDCommonEvent"));
  Bind(CommonEventFields());
  BuildLayout();
  Start();
}

void TFormEDCommonEvent::BuildLayout() {
  QWidget* body = Body();
  trigger_ = new QComboBox(body);
  trigger_->setObjectName(QStringLiteral("ComboBox1"));
  FillComboLines(trigger_, {"None", "Autorun", "Parallel Process"});
  switchUsed_ = new QCheckBox(QStringLiteral("Condition Switch"), body);
  switchUsed_->setObjectName(QStringLiteral("CheckBox1"));
  // The getter yields null while no record is current rather than dereferencing a missing event.
  switchBox_ = new TSwitchBox(
      context_.database, context_.codePage,
      [this]() -> int32_t* { return Event() ? &Event()->switchId : nullptr; }, [this] { DoModified(); },
      body);
  switchBox_->setObjectName(QStringLiteral("DashBox1"));
  BuildScriptList(body);
  connect(trigger_, &QComboBox::activated, this, &TFormEDCommonEvent::TriggerChange);
  connect(switchUsed_, &QCheckBox::toggled, this, &TFormEDCommonEvent::SwitchUsedClick);

  // The bound name row sits in row 0 of this group's grid, and the trigger and switch rows are
  // added below it in rows 1 and 2; the cast relies on BoundGroup giving the group a QGridLayout.
  QGroupBox* top = BoundGroup(*Binder(), body, QString(), {"OverEdit1"});
  auto* grid = static_cast<QGridLayout*>(top->layout());
  grid->addWidget(new QLabel(QStringLiteral("Trigger"), top), 1, 0);
  grid->addWidget(trigger_, 1, 1);
  grid->addWidget(switchUsed_, 2, 0);
  grid->addWidget(switchBox_, 2, 1);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(top);
  column->addWidget(new QLabel(QStringLiteral("Contents"), body));
  // Stretch factor 1 gives the script list all spare height of the page.
  column->addWidget(script_, 1);
}

void TFormEDCommonEvent::BuildScriptList(QWidget* parent) {
  script_ = new TScriptListBox(parent);
  script_->setObjectName(QStringLiteral("ScriptList"));
  script_->SetCodePage(context_.codePage);
  script_->SetClipboard(&context_.clipboard);
  ScriptListHooks hooks;
  // Commands are picked with the common event context, so their references offer only what a
  // common event can use.
  hooks.pickCommand = [this](QWidget* owner, TLcfEventScriptList& lines) {
    return PickEventCommand(owner, CommandContext(), lines);
  };
  // Pasted foreign lines are kept only when the user answers Yes.
  hooks.keepForeignLines = [this] {
    return context_.prompter.ShowMessageBox(kScriptPasteWarningText, "Tessaly",
                                            msgbox::kYesNo | msgbox::kIconExclamation) == msgbox::kIdYes;
  };
  script_->SetHooks(std::move(hooks));
  connect(script_, &TScriptListBox::ScriptChanged, this, [this] { DoModified(); });
}

// A common event has no map and no event of its own: event references offer
// only the fixed ones, and the map picker (not the battle one) is used.
EvCmdContext TFormEDCommonEvent::CommandContext() const {
  EvCmdContext context;
  context.mapTree = MapTree;
  context.database = &context_.database;
  context.commonEvent = true;
  return context;
}

void TFormEDCommonEvent::LoadControls() {
  const TLcfCommonEventItem* event = Event();
  // The stored trigger is turned into a combo index here, and CommonTriggerOfIndex in
  // TriggerChange turns the index back.
  trigger_->setCurrentIndex(IndexOfCommonTrigger(event->trigger));
  switchUsed_->setChecked(event->switchUsed);
  switchBox_->Refresh();
  ShowScript();
}

// Always re-pointed: a resized catalog may have moved the record.
void TFormEDCommonEvent::ShowScript() {
  script_->SetScript(&Event()->script, CommandContext(), ScriptPlace::CommonEvent);
  shownTree_ = MapTree;
}

// The window hands over its map tree only after the page is built; the texts
// are redone then so that map names show.
void TFormEDCommonEvent::showEvent(QShowEvent* event) {
  TFormDataListPage::showEvent(event);
  if (Event() && shownTree_ != MapTree) ShowScript();
}

void TFormEDCommonEvent::UpdateView() {
  const TLcfCommonEventItem* event = Event();
  if (!event) return;
  // Example: with trigger None both the check box and the switch picker are disabled; with Autorun
  // and switchUsed false only the check box is enabled.
  const bool triggered = event->trigger != commontrigger::kNone;
  switchUsed_->setEnabled(triggered);
  switchBox_->setEnabled(triggered && event->switchUsed);
}

void TFormEDCommonEvent::TriggerChange() {
  // Writes are skipped while controls are being filled, and index -1 means no line is chosen,
  // which has no trigger to store.
  if (Loading() || !Event() || trigger_->currentIndex() < 0) return;
  Event()->trigger = CommonTriggerOfIndex(trigger_->currentIndex());
  UpdateView();
  DoModified();
}

void TFormEDCommonEvent::SwitchUsedClick() {
  if (Loading() || !Event()) return;
  Event()->switchUsed = switchUsed_->isChecked();
  UpdateView();
  DoModified();
}

TFormDataBaseBase* CreateCommonEventPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDCommonEvent(context, tab, owner);
}

}  // namespace tessaly
