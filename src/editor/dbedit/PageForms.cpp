#include "editor/dbedit/PageForms.h"

#include <QCheckBox>
#include <QGridLayout>

#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"

namespace tessaly {

QGroupBox* BoundGroup(const TFieldBinder& binder, QWidget* parent, const QString& title,
                      std::initializer_list<const char*> names) {
  auto* group = new QGroupBox(title, parent);
  auto* grid = new QGridLayout(group);
  int row = 0;
  for (const char* name : names) {
    QWidget* control = binder.Control(name);
    control->setParent(group);
    if (QLabel* label = binder.Label(name)) {
      label->setParent(group);
      grid->addWidget(label, row, 0);
      grid->addWidget(control, row, 1);
    } else {
      grid->addWidget(control, row, 0, 1, 2);
    }
    ++row;
  }
  grid->setColumnStretch(1, 1);
  return group;
}

void FillComboLines(QComboBox* combo, std::initializer_list<const char*> captions) {
  QSignalBlocker block(combo);
  combo->clear();
  for (const char* caption : captions) combo->addItem(QString::fromUtf8(caption));
}

QString SoundText(const TLcfSound& sound, CodePage codePage) {
  return sound.fileName.empty() ? QString::fromLatin1(kSoundOff) : ProjectText(sound.fileName, codePage);
}

QString MaterialText(const ByteString& name, CodePage codePage) {
  return name.empty() ? QStringLiteral("(None)") : ProjectText(name, codePage);
}

TSoundBox::TSoundBox(CodePage codePage, std::function<TLcfSound*()> sound, std::function<void()> changed,
                     QWidget* parent)
    : TDashBox(parent), codePage_(codePage), sound_(std::move(sound)), changed_(std::move(changed)) {
  Button()->setEnabled(static_cast<bool>(PickerServices::Shared().pickSound));
  connect(this, &TDashBox::Clicked, this, &TSoundBox::Pick);
}

void TSoundBox::Refresh() {
  TLcfSound* sound = sound_();
  SetText(sound ? SoundText(*sound, codePage_) : QString());
}

void TSoundBox::Pick() {
  TLcfSound* sound = sound_();
  const auto& pick = PickerServices::Shared().pickSound;
  if (!sound || !pick) return;
  SoundChoice choice{sound->fileName == kSoundOff ? std::string() : sound->fileName, sound->volume,
                     sound->tempo, sound->balance};
  if (!pick(window(), choice)) return;
  sound->fileName = choice.name.empty() ? std::string(kSoundOff) : choice.name;
  sound->volume = choice.volume;
  sound->tempo = choice.tempo;
  sound->balance = choice.balance;
  Refresh();
  changed_();
}

TMaterialBox::TMaterialBox(const char* folder, CodePage codePage, std::function<ByteString*()> name,
                           std::function<void()> changed, QWidget* parent)
    : TDashBox(parent),
      folder_(folder),
      codePage_(codePage),
      name_(std::move(name)),
      changed_(std::move(changed)) {
  Button()->setEnabled(static_cast<bool>(PickerServices::Shared().pickMaterial));
  connect(this, &TDashBox::Clicked, this, &TMaterialBox::Pick);
}

void TMaterialBox::Refresh() {
  ByteString* name = name_();
  SetText(name ? MaterialText(*name, codePage_) : QString());
}

void TMaterialBox::Pick() {
  ByteString* name = name_();
  const auto& pick = PickerServices::Shared().pickMaterial;
  if (!name || !pick) return;
  MaterialChoice choice{folder_, *name};
  if (!pick(window(), choice)) return;
  *name = choice.name;
  Refresh();
  changed_();
}

}  // namespace tessaly
