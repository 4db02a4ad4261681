/*
 * Builds the System page, which edits context_.database.system and one battle flag directly rather
 * than through field bindings. Each picker box gets a text lambda that reads the current value, a
 * pick lambda that opens a picker service dialog, writes the choice back and returns whether it
 * did so, and a callback that calls DoModified. BuildLayout assembles the graphics, transitions
 * and audio parts. Load then pushes record values into every control with loading_ set, so the
 * signal handlers ignore those changes. The party combos go through ShowParty and PartyChange,
 * which treat the party as a counted chain of slots.
 */
#include "editor/dbedit/ED_System.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/PlayerPageParts.h"

namespace tessaly {

namespace {

// BuildAudio indexes these captions by music and sound slot, so each array needs at least
// kMusicCount or kSoundCount entries, in slot order.
constexpr const char* kMusicCaptions[] = {"Title Screen", "Battle", "Battle End", "Inn",
                                          "Boat",         "Ship",   "Airship",    "Game Over"};
constexpr const char* kSoundCaptions[] = {"Cursor SE",    "Select",  "Cancel",         "Buzzer",
                                          "Battle Start", "Escape",  "Enemy Attack",   "Enemy Damage",
                                          "Actor Damage", "Evasion", "Enemy Collapse", "Use Item"};
// The line index is stored as the transition byte, so a caption's position is its stored value.
// This list has 21 lines.
constexpr const char* kFadeOuts[] = {"Fadeout Screen",
                                     "Random blocks across screen",
                                     "Random block from above",
                                     "Random Blocks from below",
                                     "Close Blinds",
                                     "Horizontal Blinds",
                                     "Vertical Blinds",
                                     "Inwards",
                                     "Center Outwards",
                                     "Scroll Up",
                                     "Scroll Down",
                                     "Scroll Left",
                                     "Scroll Right",
                                     "Horizontal Split",
                                     "Vertical Split",
                                     "Quadrisection",
                                     "Zoom In",
                                     "Mosaic",
                                     "Raster Scroll",
                                     "Cut Out",
                                     "Instantaneous"};
// This list has one line fewer than the fade-outs, so a stored 20 matches no fade-in line and Load
// shows an empty selection.
constexpr const char* kFadeIns[] = {"Fade In",
                                    "Random blocks across screen",
                                    "Random block from above",
                                    "Random Blocks from below",
                                    "Open Blinds",
                                    "Horizontal Blinds",
                                    "Vertical Blinds",
                                    "Inwards",
                                    "Center Outwards",
                                    "Scroll Down",
                                    "Scroll Up",
                                    "Scroll Right",
                                    "Scroll Left",
                                    "Join Horizontally",
                                    "Vertical Join",
                                    "Omnidirectional",
                                    "Zoom Out",
                                    "Mosaic",
                                    "Raster Scroll",
                                    "Cut In"};
// Transitions come in out/in pairs: t / 2 picks the caption and t % 2 picks fade-out or fade-in.
// Example: t = 3 gives "Battle Start: Fadein Screen".
constexpr const char* kTransitionCaptions[] = {"Transfer Player", "Battle Start", "Battle End"};

}  // namespace

TFormEDSystem::TFormEDSystem(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataBaseBase(context, owner) {
  (void)tab;
  setObjectName(QStringLiteral("FormEDSystem"));
  // Load fills controls that BuildLayout creates, so the two must run in this order.
  BuildLayout();
  Load();
}

QWidget* TFormEDSystem::BuildGraphics() {
  const PickerServices& pickers = PickerServices::Shared();
  const CodePage codePage = context_.codePage;
  auto* box = new QGroupBox(this);
  auto* grid = new QGridLayout(box);
  int row = 0;
  // Puts a caption, a picker and an optional extra widget on one grid row, then advances the
  // shared row counter, which is captured by reference. It also records the picker in boxes_ so
  // that Load refreshes it.
  auto add = [&](const QString& caption, TPickBox* pick, QWidget* extra = nullptr) {
    pick->setParent(box);
    grid->addWidget(new QLabel(caption, box), row, 0);
    grid->addWidget(pick, row, 1);
    if (extra) grid->addWidget(extra, row, 2);
    ++row;
    boxes_.push_back(pick);
  };
  const char* vehicles[] = {"Boat", "Ship", "Airship"};
  // Member pointers let one loop serve all three vehicles; index v lines up with the vehicles
  // captions above.
  ByteString TLcfSystem::*vehicleNames[] = {&TLcfSystem::boatGraphic, &TLcfSystem::shipGraphic,
                                            &TLcfSystem::airshipGraphic};
  int32_t TLcfSystem::*vehicleIndexes[] = {&TLcfSystem::boatIndex, &TLcfSystem::shipIndex,
                                           &TLcfSystem::airshipIndex};
  for (int v = 0; v < 3; ++v) {
    auto name = vehicleNames[v];
    auto index = vehicleIndexes[v];
    auto* pick = new TPickBox(
        static_cast<bool>(pickers.pickCharacter),
        [this, name, index, codePage] {
          // An empty name shows "(None)"; otherwise the box shows the name and index, so a name N
          // with index 3 reads "N:3".
          return System().*name == "" ? QStringLiteral("(None)")
                                      : QStringLiteral("%1:%2")
                                            .arg(ProjectText(System().*name, codePage))
                                            .arg(System().*index);
        },
        [this, name, index](QWidget* owner) {
          CharacterChoice choice{System().*name, System().*index};
          // If the picker returns false, nothing is written and the box reports no change.
          if (!PickerServices::Shared().pickCharacter(owner, choice, false)) return false;
          System().*name = choice.name;
          System().*index = choice.index;
          return true;
        },
        [this] { DoModified(); }, box);
    pick->setObjectName(QStringLiteral("DashBoxVehicle%1").arg(v + 1));
    add(QStringLiteral("Vehicle Graphic: %1").arg(QString::fromLatin1(vehicles[v])), pick);
  }
  // Builds the text and pick lambdas for a graphic chosen from a material folder. The folder is
  // captured as a pointer to the string literal passed in.
  auto material = [this, codePage](const char* folder, ByteString TLcfSystem::*field) {
    return std::pair{[this, field, codePage] { return MaterialText(System().*field, codePage); },
                     [this, folder, field](QWidget* owner) {
                       MaterialChoice choice{folder, System().*field};
                       if (!PickerServices::Shared().pickMaterial(owner, choice)) return false;
                       System().*field = choice.name;
                       return true;
                     }};
  };
  useTitle_ = new QCheckBox(QStringLiteral("Use"), box);
  useTitle_->setObjectName(QStringLiteral("CheckBoxTitle"));
  connect(useTitle_, &QCheckBox::toggled, this, [this](bool on) {
    // Load's setChecked emits toggled. Without this guard, loading a project would write the value
    // back and mark it modified.
    if (loading_) return;
    System().useTitleGraphic = on;
    DoModified();
  });
  auto [titleText, titlePick] = material("Title", &TLcfSystem::titleGraphic);
  auto* title = new TPickBox(
      static_cast<bool>(pickers.pickMaterial), titleText, titlePick, [this] { DoModified(); }, box);
  title->setObjectName(QStringLiteral("DashBoxTitle"));
  add(QStringLiteral("Title Graphic"), title, useTitle_);
  auto [overText, overPick] = material("GameOver", &TLcfSystem::gameOverGraphic);
  auto* gameOver = new TPickBox(
      static_cast<bool>(pickers.pickMaterial), overText, overPick, [this] { DoModified(); }, box);
  gameOver->setObjectName(QStringLiteral("DashBoxGameOver"));
  add(QStringLiteral("Game Over Graphic"), gameOver);
  transparent_ = new QCheckBox(QStringLiteral("Transparent"), box);
  transparent_->setObjectName(QStringLiteral("CheckBoxTransparent"));
  connect(transparent_, &QCheckBox::toggled, this, [this](bool on) {
    if (loading_) return;
    // This flag lives in the battle record, not the system one, and Load reads it from the same
    // place.
    context_.database.battle.transparentWindows = on;
    DoModified();
  });
  auto* window = new TPickBox(
      static_cast<bool>(pickers.pickSystem),
      [this, codePage] { return MaterialText(System().windowGraphic, codePage); },
      [this](QWidget* owner) {
        // One dialog edits the window graphic, its background setting and the font together, and
        // all three are copied back.
        SystemChoice choice{System().windowGraphic, System().windowBackground, System().font, false};
        if (!PickerServices::Shared().pickSystem(owner, choice)) return false;
        System().windowGraphic = choice.name;
        System().windowBackground = choice.windowBackground;
        System().font = choice.font;
        return true;
      },
      [this] { DoModified(); }, box);
  window->setObjectName(QStringLiteral("DashBoxWindow"));
  add(QStringLiteral("Window Graphic"), window, transparent_);
  // The party combos are not in boxes_; ShowParty fills them with actor names. activated fires
  // only on a user choice, so refilling them raises no PartyChange.
  for (int slot = 0; slot < kPartySlots; ++slot) {
    party_[slot] = new QComboBox(box);
    party_[slot]->setObjectName(QStringLiteral("ComboBoxParty%1").arg(slot + 1));
    LimitComboWidth(party_[slot]);
    grid->addWidget(new QLabel(QStringLiteral("Initial Party: Member %1").arg(slot + 1), box), row, 0);
    grid->addWidget(party_[slot], row++, 1);
    connect(party_[slot], &QComboBox::activated, this, [this, slot] { PartyChange(slot); });
  }
  grid->setRowStretch(row, 1);
  return box;
}

QWidget* TFormEDSystem::BuildAudio() {
  const CodePage codePage = context_.codePage;
  auto* box = new QGroupBox(this);
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel(QStringLiteral("Music"), box), 0, 0, 1, 2);
  for (int m = 0; m < TLcfSystem::kMusicCount; ++m) {
    auto* pick = new TPickBox(
        static_cast<bool>(PickerServices::Shared().pickMusic),
        [this, m, codePage] {
          const TLcfMusic& music = System().music[static_cast<size_t>(m)];
          // An empty file name shows the kSoundOff text.
          return music.fileName.empty() ? QString::fromLatin1(kSoundOff)
                                        : ProjectText(music.fileName, codePage);
        },
        [this, m](QWidget* owner) {
          TLcfMusic& music = System().music[static_cast<size_t>(m)];
          // A stored kSoundOff reaches the picker as an empty name, and an empty result is stored
          // as kSoundOff again, so "off" round-trips.
          MusicChoice choice{music.fileName == kSoundOff ? std::string() : music.fileName, music.fadeIn,
                             music.volume, music.tempo, music.balance};
          if (!PickerServices::Shared().pickMusic(owner, choice)) return false;
          music.fileName = choice.name.empty() ? std::string(kSoundOff) : choice.name;
          music.fadeIn = choice.fadeIn;
          music.volume = choice.volume;
          music.tempo = choice.tempo;
          music.balance = choice.balance;
          return true;
        },
        [this] { DoModified(); }, box);
    pick->setObjectName(QStringLiteral("DashBoxMusic%1").arg(m + 1));
    boxes_.push_back(pick);
    grid->addWidget(new QLabel(QString::fromLatin1(kMusicCaptions[m]), box), m + 1, 0);
    grid->addWidget(pick, m + 1, 1);
  }
  // Row 0 is the music header and rows 1 to kMusicCount hold the music. With 8 music rows, the
  // sound header sits on row 9 and the first sound on row 10.
  const int first = TLcfSystem::kMusicCount + 1;
  grid->addWidget(new QLabel(QStringLiteral("Sound Effects"), box), first, 0, 1, 2);
  for (int s = 0; s < TLcfSystem::kSoundCount; ++s) {
    // The box gets a lambda that returns the slot's address, so it reads the current record each
    // time it is used.
    auto* sound = new TSoundBox(
        codePage, [this, s] { return &System().sounds[static_cast<size_t>(s)]; }, [this] { DoModified(); },
        box);
    sound->setObjectName(QStringLiteral("DashBoxSound%1").arg(s + 1));
    sounds_.push_back(sound);
    grid->addWidget(new QLabel(QString::fromLatin1(kSoundCaptions[s]), box), first + 1 + s, 0);
    grid->addWidget(sound, first + 1 + s, 1);
  }
  // The stretch row below the last sound keeps the rows packed at the top of the group.
  grid->setRowStretch(first + 1 + TLcfSystem::kSoundCount, 1);
  return box;
}

QWidget* TFormEDSystem::BuildTransitions() {
  auto* box = new QGroupBox(QStringLiteral("Screen Transitions"), this);
  auto* grid = new QGridLayout(box);
  for (int t = 0; t < TLcfSystem::kTransitionCount; ++t) {
    auto* combo = new QComboBox(box);
    combo->setObjectName(QStringLiteral("ComboBoxTransition%1").arg(t + 1));
    // Even slots are fade-outs and odd slots are fade-ins.
    const bool fadeOut = t % 2 == 0;
    if (fadeOut) {
      for (const char* line : kFadeOuts) combo->addItem(QString::fromLatin1(line));
    } else {
      for (const char* line : kFadeIns) combo->addItem(QString::fromLatin1(line));
    }
    if (t == 1) {  // the transfer fade-in shows two entries under other names
      combo->setItemText(9, QStringLiteral("Scroll from Bottom"));
      combo->setItemText(14, QStringLiteral("Join Vertically"));
    }
    transitions_[static_cast<size_t>(t)] = combo;
    grid->addWidget(new QLabel(fadeOut ? QStringLiteral("%1: Fadeout Screen").arg(kTransitionCaptions[t / 2])
                                       : QStringLiteral("%1: Fadein Screen").arg(kTransitionCaptions[t / 2]),
                               box),
                    t, 0);
    grid->addWidget(combo, t, 1);
    connect(combo, &QComboBox::activated, this, [this, t, combo] {
      // An empty selection (-1) is ignored; any other index is stored as a byte.
      if (loading_ || combo->currentIndex() < 0) return;
      System().transitions[static_cast<size_t>(t)] = static_cast<uint8_t>(combo->currentIndex());
      DoModified();
    });
  }
  return box;
}

void TFormEDSystem::BuildLayout() {
  auto* left = new QVBoxLayout;
  // Only the graphics group takes extra height; the transitions group keeps its natural size.
  left->addWidget(BuildGraphics(), 1);
  left->addWidget(BuildTransitions());
  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addLayout(left, 1);
  columns->addWidget(BuildAudio(), 1);
}

void TFormEDSystem::Load() {
  // loading_ stays set across every refresh, so the check box and combo handlers skip writes and
  // DoModified.
  loading_ = true;
  for (TPickBox* box : boxes_) box->Refresh();
  for (TSoundBox* sound : sounds_) sound->Refresh();
  useTitle_->setChecked(System().useTitleGraphic);
  transparent_->setChecked(context_.database.battle.transparentWindows);
  for (int t = 0; t < TLcfSystem::kTransitionCount; ++t) {
    QComboBox* combo = transitions_[static_cast<size_t>(t)];
    const int value = System().transitions[static_cast<size_t>(t)];
    // A stored value beyond the combo's lines shows no selection instead of a wrong line, and the
    // record is left unchanged.
    combo->setCurrentIndex(value < combo->count() ? value : -1);
  }
  ShowParty();
  loading_ = false;
}

void TFormEDSystem::ShowParty() {
  for (QComboBox* combo : party_) {
    // The blocker silences each combo while it is refilled from the actor list.
    QSignalBlocker block(combo);
    FillNameCombo(combo, context_.database.actors, context_.codePage, true);
  }
  // Selects each slot's line from PartyMember(slot) after all combos are filled.
  ShowCountedChain(party_, [this](int slot) { return System().PartyMember(slot); });
}

void TFormEDSystem::PartyChange(int slot) {
  if (loading_) return;
  const int line = party_[slot]->currentIndex();
  if (line < 0) return;
  // Passes getters and setters for the party size and the members, so the shared chooser can
  // resize the party as well as set this slot.
  ChooseCountedEntry(
      {[this] { return System().partySize; }, [this](int count) { System().SetPartySize(count); },
       [this](int at, int value) { System().SetPartyMember(at, static_cast<uint16_t>(value)); }},
      slot, line);
  // All slots are redrawn from the record, since the choice may have changed partySize and so what
  // the other slots show.
  ShowParty();
  DoModified();
}

// No control on this page depends on another field, so there is nothing to refresh here.
void TFormEDSystem::UpdateView() {}

TFormDataBaseBase* CreateSystemPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDSystem(context, tab, owner);
}

}  // namespace tessaly
