/*
 * Both audio pickers build on TFormSelAudio. It makes one 0–10 slider per PlaySlider rule, turns
 * each slider move into SettingChanged(index, value), and sends the Play and Stop buttons, double
 * click and Enter to the virtual Play and Stop. TFormSelMusic edits a working PlayedMusic and
 * shares what plays through TMaterialsMemory: Play copies the whole value in, a plain Stop resets
 * it, and setting changes are copied only while showsPlaying_ holds. TFormSelSound keeps its own
 * PlayedSound and only plays or stops effects.
 */
#include "editor/materials/SelMusic.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "editor/materials/AudioCadence.h"
#include "editor/materials/MaterialFolders.h"

namespace tessaly {

namespace {

const QString kOffLine = QString::fromUtf8(kOffName.data(), qsizetype(kOffName.size()));

// Each setting enum below indexes its matching array, so a slider's row, its rule and its
// SettingChanged case must stay in the same order.
constexpr PlaySlider kMusicSliders[] = {kFadeInSlider, kVolumeSlider, kTempoSlider, kBalanceSlider};
constexpr PlaySlider kSoundSliders[] = {kVolumeSlider, kTempoSlider, kBalanceSlider};
enum MusicSetting { kMusicFadeIn, kMusicVolume, kMusicTempo, kMusicBalance };
enum SoundSetting { kSoundVolume, kSoundTempo, kSoundBalance };

// Reads the keyboard state at the time of the call, so it tells whether Shift is down at the
// moment of the click.
bool ShiftHeld() {
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

// Callers treat an empty path as no file found.
std::filesystem::path AudioFile(TRuntimeData& data, const std::string& name, std::string_view folder,
                                ExtensionList extensions) {
  return FindMaterialFileSafely(name, folder, extensions, data.ProjectFolder(), data.ResolveRtpFolder());
}

}  // namespace

TFormSelAudio::TFormSelAudio(QWidget* owner, TRuntimeData& data, Setup setup,
                             std::span<const PlaySlider> sliders)
    : TFormSelMaterial(owner, data, std::move(setup)), rules_(sliders) {
  auto* grid = new QGridLayout;
  for (size_t i = 0; i < rules_.size(); ++i) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QString::fromLatin1(rules_[i].objectName));
    slider->setRange(0, 10);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    grid->addWidget(new QLabel(QString::fromLatin1(rules_[i].label)), int(i), 0);
    grid->addWidget(slider, int(i), 1);
    // The captured index picks the rule that turns a position into a value: tempo at position 5
    // gives 5 × 10 + 50 = 100, and fade in at position 3 gives 3000.
    connect(slider, &QSlider::valueChanged, this,
            [this, i](int position) { SettingChanged(int(i), rules_[i].Value(position)); });
    sliders_.push_back(slider);
  }
  SideLayout()->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  QPushButton* play = NamedButton(QStringLiteral("ButtonPlay"), QStringLiteral("Play"));
  QPushButton* stop = NamedButton(QStringLiteral("ButtonStop"), QStringLiteral("Stop"));
  connect(play, &QPushButton::clicked, this, [this] { Play(); });
  connect(stop, &QPushButton::clicked, this, [this] { Stop(ShiftHeld()); });
  buttons->addWidget(play);
  buttons->addWidget(stop);
  SideLayout()->addLayout(buttons);
  SideLayout()->addStretch(1);
  // Enter on the list is caught in eventFilter below, where it plays and is consumed.
  List()->installEventFilter(this);
}

bool TFormSelAudio::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Play();
      return true;
    }
  }
  return TFormSelMaterial::eventFilter(watched, event);
}

void TFormSelAudio::ShowSetting(int setting, int value) {
  QSlider* slider = Slider(setting);
  // Blocking signals keeps a value set from code from calling SettingChanged, which for music
  // could change the playing music and the memory. Position truncates and clamps: volume 95 shows
  // at 9, and tempo 40 gives (40 − 50) / 10 = −1, which shows at 0.
  const QSignalBlocker quiet(slider);
  slider->setValue(rules_[size_t(setting)].Position(value));
}

TFormSelMusic::TFormSelMusic(QWidget* owner, TRuntimeData& data, TMaterialsMemory& memory)
    : TFormSelAudio(owner, data, {QStringLiteral("BGM Test"), "Music", kMusicExtensionList, {kOffLine}},
                    kMusicSliders),
      memory_(memory) {
  setObjectName(QStringLiteral("FormSelMusic"));
  // The name then equals the remembered one, so a new picker starts with showsPlaying_ true.
  SetMusic(memory.music);
}

void TFormSelMusic::SetMusic(const PlayedMusic& music) {
  music_ = music;
  ShowSetting(kMusicFadeIn, music.fadeIn);
  ShowSetting(kMusicVolume, music.volume);
  ShowSetting(kMusicTempo, music.tempo);
  ShowSetting(kMusicBalance, music.balance);
  SelectName(QString::fromStdString(music.name));
  showsPlaying_ = music_.name == memory_.music.name;
}

void TFormSelMusic::SetTestMode() {
  OkButton()->hide();
  if (auto* cancel = findChild<QPushButton*>(QStringLiteral("ButtonCancel")))
    cancel->setText(QStringLiteral("&Close"));
}

void TFormSelMusic::NameChanged() {
  const QString name = Name();
  // An empty name is stored as kOffName, which Play treats as a stop. showsPlaying_ is not
  // recomputed here; it keeps the result of the last SetMusic, Play or Stop.
  music_.name = name.isEmpty() ? std::string(kOffName) : name.toStdString();
}

void TFormSelMusic::SettingChanged(int setting, int value) {
  switch (setting) {
    case kMusicFadeIn:
      music_.fadeIn = value;
      break;
    case kMusicVolume:
      music_.volume = value;
      if (showsPlaying_) AudioSetMusicVolume(value);
      break;
    case kMusicTempo:
      music_.tempo = value;
      if (showsPlaying_) AudioSetMusicTempo(value);
      break;
    case kMusicBalance:
      music_.balance = value;
      if (showsPlaying_) AudioSetMusicBalance(value);
      break;
  }
  // Only the picker of the playing music speaks for it, and only for its
  // settings: the remembered name stays the name of what plays.
  if (showsPlaying_) {
    memory_.music.fadeIn = music_.fadeIn;
    memory_.music.volume = music_.volume;
    memory_.music.tempo = music_.tempo;
    memory_.music.balance = music_.balance;
  }
}

void TFormSelMusic::Play() {
  if (music_.name == kOffName) {
    Stop(ShiftHeld());
    return;
  }
  {
    TWaitCursor wait;
    AudioOpenMidi();
    const std::filesystem::path file = AudioFile(Data(), music_.name, "Music", kMusicExtensionList);
    // Without a file nothing new starts, yet the settings calls and the memory update below still
    // run.
    if (!file.empty()) AudioPlayMusic(file);
    AudioFadeInMusic(music_.fadeIn);
    AudioSetMusicVolume(music_.volume);
    AudioSetMusicTempo(music_.tempo);
    AudioSetMusicBalance(music_.balance);
  }
  // The whole value, name included, becomes what memory remembers, so later setting changes from
  // this picker follow it.
  memory_.music = music_;
  showsPlaying_ = true;
}

void TFormSelMusic::Stop(bool shiftHeld) {
  if (shiftHeld) {
    // Fading returns early, so memory and showsPlaying_ keep describing the music being faded.
    AudioFadeOutMusic(5000);
    return;
  }
  AudioStopMusic();
  AudioCloseMidi();
  memory_.music = PlayedMusic();
  showsPlaying_ = music_.name == memory_.music.name;
}

TFormSelSound::TFormSelSound(QWidget* owner, TRuntimeData& data)
    : TFormSelAudio(owner, data, {QStringLiteral("Sound Effect"), "Sound", kSoundExtensionList, {kOffLine}},
                    kSoundSliders) {
  setObjectName(QStringLiteral("FormSelSound"));
  // Shows the default sound: volume 100 at position 10, tempo at (100 − 50) / 10 = 5, balance at
  // 5, with "(OFF)" selected.
  SetSound(sound_);
}

void TFormSelSound::SetSound(const PlayedSound& sound) {
  sound_ = sound;
  ShowSetting(kSoundVolume, sound.volume);
  ShowSetting(kSoundTempo, sound.tempo);
  ShowSetting(kSoundBalance, sound.balance);
  SelectName(QString::fromStdString(sound.name));
}

void TFormSelSound::NameChanged() {
  const QString name = Name();
  sound_.name = name.isEmpty() ? std::string(kOffName) : name.toStdString();
}

void TFormSelSound::SettingChanged(int setting, int value) {
  // The array follows SoundSetting, so indexes 0 to 2 from the three sliders reach volume, tempo
  // and balance.
  int* fields[] = {&sound_.volume, &sound_.tempo, &sound_.balance};
  *fields[setting] = value;
}

void TFormSelSound::Play() {
  if (sound_.name == kOffName) {
    Stop(false);
    return;
  }
  const std::filesystem::path file = AudioFile(Data(), sound_.name, "Sound", kSoundExtensionList);
  if (!file.empty()) AudioPlaySound(file, sound_.volume, sound_.tempo, sound_.balance);
}

void TFormSelSound::Stop(bool) {
  // The shift flag is ignored for sound effects.
  AudioStopAllSounds();
}

}  // namespace tessaly
