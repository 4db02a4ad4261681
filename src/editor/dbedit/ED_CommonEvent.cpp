#include "editor/dbedit/ED_CommonEvent.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/events/EventScriptConverter.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/PageForms.h"

namespace tessaly {

namespace {

using C = TLcfCommonEventItem;

std::vector<FieldBinding> CommonEventFields() {
  return {TextRow<C>("OverEdit1", "Name", &C::name, 20, true)};
}

}  // namespace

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
  switchBox_ = new TSwitchBox(
      context_.database, context_.codePage,
      [this]() -> int32_t* { return Event() ? &Event()->switchId : nullptr; }, [this] { DoModified(); },
      body);
  switchBox_->setObjectName(QStringLiteral("DashBox1"));
  script_ = new QListWidget(body);
  script_->setObjectName(QStringLiteral("ScriptList"));
  script_->setSelectionMode(QAbstractItemView::NoSelection);
  connect(trigger_, &QComboBox::activated, this, &TFormEDCommonEvent::TriggerChange);
  connect(switchUsed_, &QCheckBox::toggled, this, &TFormEDCommonEvent::SwitchUsedClick);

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
  column->addWidget(script_, 1);
}

void TFormEDCommonEvent::LoadControls() {
  const TLcfCommonEventItem* event = Event();
  trigger_->setCurrentIndex(IndexOfCommonTrigger(event->trigger));
  switchUsed_->setChecked(event->switchUsed);
  switchBox_->Refresh();
  ShowScript();
}

void TFormEDCommonEvent::ShowScript() {
  EventScriptContext names;
  names.database = &context_.database;
  const TEventScriptConverter converter(names);
  script_->clear();
  for (const TLcfEventScriptLine& line : Event()->script)
    script_->addItem(ProjectText(converter.Convert(line), context_.codePage));
}

void TFormEDCommonEvent::UpdateView() {
  const TLcfCommonEventItem* event = Event();
  if (!event) return;
  const bool triggered = event->trigger != commontrigger::kNone;
  switchUsed_->setEnabled(triggered);
  switchBox_->setEnabled(triggered && event->switchUsed);
}

void TFormEDCommonEvent::TriggerChange() {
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
