/*
 * Builds the terrain page: most fields of a terrain record are bound as rows through the field
 * binder and gathered into group boxes in two columns, while the three backdrop pickers, the
 * footstep sound picker and the four special battle check boxes are wired by hand to the current
 * record. The four check boxes edit bits of one specialBattles mask, each paired with the dial
 * that holds that battle's chance. After any bound field or check box is written, UpdateView
 * enables controls from the record: backdrop picker or layer groups by background kind, front
 * layer controls by its display flag, and chance dials by their bits.
 */
#include "editor/dbedit/ED_Ground.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tessaly {

namespace {

using G = TLcfGroundItem;

constexpr const char* kBackdropFolder = "Backdrop";
// The four arrays run in parallel, so index i pairs a special battle bit, its check box caption
// and the dial bound to its chance field; for example index 2 is the pincer attack bit, captioned
// Pincer Attack, with DialEdit11 holding pincerAttackChance.
constexpr G::SpecialBattle kSpecialBits[] = {G::kPreemptive, G::kBackAttack, G::kPincerAttack,
                                             G::kSurpriseAttack};
constexpr const char* kSpecialCaptions[] = {"Preemptive Attack", "Back Attack", "Pincer Attack",
                                            "Surprise Attack"};
constexpr const char* kChanceDials[] = {"DialEdit9", "DialEdit10", "DialEdit11", "DialEdit12"};

// The four chance rows carry empty captions because BuildLayout places the special battle check
// boxes beside their dials instead.
std::vector<FieldBinding> GroundFields() {
  return {
      TextRow<G>("OverEdit1", "Name", &G::name, 16, true),
      DialRow<G>("DialEdit1", "Damage:", &G::damage, -10, 10),
      DialRow<G>("DialEdit2", "Encounter Rate (%)", &G::encounterRate, 0, 500),
      ComboRow<G>("ComboBox1", "Battle Background", &G::backgroundKind, G::kBattleBackground),
      CheckRow<G>("CheckBox1", "Loop Horizontally", &G::backLoopsHorizontally),
      CheckRow<G>("CheckBox2", "Loop Vertically", &G::backLoopsVertically),
      DialRow<G>("DialEdit3", "Speed: horizontal", &G::backSpeedX, -8, 8),
      DialRow<G>("DialEdit4", "Speed: vertical", &G::backSpeedY, -8, 8),
      CheckRow<G>("CheckBox3", "Display", &G::frontShown),
      CheckRow<G>("CheckBox4", "Loop Horizontally", &G::frontLoopsHorizontally),
      CheckRow<G>("CheckBox5", "Loop Vertically", &G::frontLoopsVertically),
      DialRow<G>("DialEdit5", "Speed: horizontal", &G::frontSpeedX, -8, 8),
      DialRow<G>("DialEdit6", "Speed: vertical", &G::frontSpeedY, -8, 8),
      CheckRow<G>("CheckBox6", "Boat can pass", &G::boatCanPass),
      CheckRow<G>("CheckBox7", "Ship can pass", &G::shipCanPass),
      CheckRow<G>("CheckBox8", "Airship can pass", &G::airshipCanPass),
      CheckRow<G>("CheckBox9", "Airship can land", &G::airshipCanLand),
      ByteComboRow<G>("ComboBox2", "Character Display", &G::characterDisplay, G::kNormal),
      CheckRow<G>("CheckBox10", "Only when damage is taken", &G::footstepsOnlyOnDamage),
      DialRow<G>("DialEdit9", "", &G::preemptiveChance, 0, 10000),
      DialRow<G>("DialEdit10", "", &G::backAttackChance, 0, 100),
      DialRow<G>("DialEdit11", "", &G::pincerAttackChance, 0, 100),
      DialRow<G>("DialEdit12", "", &G::surpriseAttackChance, 0, 100),
      ComboRow<G>("ComboBox3", "Field Depth", &G::fieldDepth, 1),
  };
}

}  // namespace

TFormEDGround::TFormEDGround(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataListPage(context, {tab, "Terrain", clipformat::kTerrain}, context.database.terrain, owner) {
  setObjectName(QStringLiteral("FormEDGround"));
  // The combo lines are filled after Bind, since Bind is what creates these combo boxes.
  TFieldBinder& b = Bind(GroundFields());
  FillComboLines(b.As<QComboBox>("ComboBox1"), {"Battle Background", "Background"});
  FillComboLines(b.As<QComboBox>("ComboBox2"),
                 {"Normal", "Lower Third is Transparent", "Lower Half is Transparent", "Semi-Transparent"});
  FillComboLines(b.As<QComboBox>("ComboBox3"), {"Shallow", "Deep"});
  auto changed = [this] { DoModified(); };
  // Makes a getter for one ByteString field of the current record through a pointer to member,
  // returning null while no record is current, so the three backdrop pickers share one lambda.
  auto text = [this](ByteString G::*field) {
    return [this, field]() -> ByteString* { return Ground() ? &(Ground()->*field) : nullptr; };
  };
  battleBackground_ =
      new TMaterialBox(kBackdropFolder, context.codePage, text(&G::battleBackground), changed, Body());
  battleBackground_->setObjectName(QStringLiteral("DashBox1"));
  backGraphic_ = new TMaterialBox(kBackdropFolder, context.codePage, text(&G::backGraphic), changed, Body());
  backGraphic_->setObjectName(QStringLiteral("DashBox2"));
  frontGraphic_ =
      new TMaterialBox(kBackdropFolder, context.codePage, text(&G::frontGraphic), changed, Body());
  frontGraphic_->setObjectName(QStringLiteral("DashBox3"));
  footsteps_ = new TSoundBox(
      context.codePage, [this]() -> TLcfSound* { return Ground() ? &Ground()->footstepSound : nullptr; },
      changed, Body());
  footsteps_->setObjectName(QStringLiteral("DashBox4"));
  BuildLayout();
  Start();
}

void TFormEDGround::BuildLayout() {
  const TFieldBinder& b = *Binder();
  QWidget* body = Body();
  auto* left = new QVBoxLayout;
  // The unnamed top group holds the name, damage and encounter rate rows.
  left->addWidget(BoundGroup(b, body, QString(), {"OverEdit1", "DialEdit1", "DialEdit2"}));
  QGroupBox* background = BoundGroup(b, body, QStringLiteral("Battle Background"), {"ComboBox1"});
  auto* backgroundColumn = static_cast<QGridLayout*>(background->layout());
  backgroundColumn->addWidget(battleBackground_, 1, 0, 1, 2);
  left->addWidget(background);
  QGroupBox* back = BoundGroup(b, body, QStringLiteral("Background (Back)"),
                               {"CheckBox1", "CheckBox2", "DialEdit3", "DialEdit4"});
  // The back picker goes under the four bound rows in row 4 across both columns; the front picker
  // below goes under its five rows in row 5.
  static_cast<QGridLayout*>(back->layout())->addWidget(backGraphic_, 4, 0, 1, 2);
  left->addWidget(back);
  QGroupBox* front = BoundGroup(b, body, QStringLiteral("Background (Front)"),
                                {"CheckBox3", "CheckBox4", "CheckBox5", "DialEdit5", "DialEdit6"});
  static_cast<QGridLayout*>(front->layout())->addWidget(frontGraphic_, 5, 0, 1, 2);
  left->addWidget(front);
  left->addStretch(1);

  auto* right = new QVBoxLayout;
  right->addWidget(BoundGroup(b, body, QStringLiteral("Vehicle Passage Settings"),
                              {"CheckBox6", "CheckBox7", "CheckBox8", "CheckBox9"}));
  right->addWidget(BoundGroup(b, body, QString(), {"ComboBox2", "ComboBox3"}));
  QGroupBox* footsteps = BoundGroup(b, body, QStringLiteral("Footsteps"), {"CheckBox10"});
  static_cast<QGridLayout*>(footsteps->layout())->addWidget(footsteps_, 1, 0, 1, 2);
  right->addWidget(footsteps);
  auto* formation = new QGroupBox(QStringLiteral("Battle Formation Rate"), body);
  auto* formationGrid = new QGridLayout(formation);
  // Each chance dial is taken from the binder and re-parented into the formation group, in the
  // same row as the check box that enables it.
  for (int i = 0; i < 4; ++i) {
    specialBattles_[i] = new QCheckBox(QString::fromLatin1(kSpecialCaptions[i]), formation);
    specialBattles_[i]->setObjectName(QStringLiteral("CheckBoxSpecial%1").arg(i + 1));
    formationGrid->addWidget(specialBattles_[i], i, 0);
    QWidget* dial = b.Control(kChanceDials[i]);
    dial->setParent(formation);
    formationGrid->addWidget(dial, i, 1);
    // i is captured by value so each check box reports its own index, not the loop's final value.
    connect(specialBattles_[i], &QCheckBox::toggled, this, [this, i] { SpecialBattleClick(i); });
  }
  right->addWidget(formation);
  right->addStretch(1);

  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
}

void TFormEDGround::LoadControls() {
  const TLcfGroundItem* ground = Ground();
  // The toggles raised here reach SpecialBattleClick, which writes nothing while Loading() holds.
  for (int i = 0; i < 4; ++i) specialBattles_[i]->setChecked(ground->HasSpecialBattle(kSpecialBits[i]));
  for (TMaterialBox* box : {battleBackground_, backGraphic_, frontGraphic_}) box->Refresh();
  footsteps_->Refresh();
}

void TFormEDGround::SpecialBattleClick(int bit) {
  if (Loading() || !Ground()) return;
  // Example: checking index 1 ORs kBackAttack into specialBattles, and unchecking it ANDs with the
  // bit's complement, leaving the other three bits as they were.
  if (specialBattles_[bit]->isChecked()) {
    Ground()->specialBattles |= kSpecialBits[bit];
  } else {
    Ground()->specialBattles &= ~kSpecialBits[bit];
  }
  UpdateView();
  DoModified();
}

// Base handling runs first so the field is stored, then UpdateView re-enables controls, since
// fields such as background kind or front display change which controls apply.
void TFormEDGround::FieldWritten(const FieldBinding& row) {
  TFormDataListPage::FieldWritten(row);
  UpdateView();
}

void TFormEDGround::UpdateView() {
  const TLcfGroundItem* ground = Ground();
  if (!ground) return;
  const TFieldBinder& b = *Binder();
  // With the layers kind the single battle backdrop picker is disabled and the back and front
  // groups, reached as the pickers' parent widgets, are enabled; any other kind does the reverse.
  const bool layers = ground->backgroundKind == G::kLayers;
  battleBackground_->setEnabled(!layers);
  backGraphic_->parentWidget()->setEnabled(layers);
  frontGraphic_->parentWidget()->setEnabled(layers);
  const bool front = ground->frontShown;
  for (QWidget* control : {static_cast<QWidget*>(frontGraphic_), b.Control("CheckBox4"),
                           b.Control("CheckBox5"), b.Control("DialEdit5"), b.Control("DialEdit6")})
    control->setEnabled(front);
  // The labels are fetched with a null check, so a row without a label is simply skipped.
  if (QLabel* label = b.Label("DialEdit5")) label->setEnabled(front);
  if (QLabel* label = b.Label("DialEdit6")) label->setEnabled(front);
  // Each chance dial is enabled only while its special battle bit is set in the record.
  for (int i = 0; i < 4; ++i)
    b.Control(kChanceDials[i])->setEnabled(ground->HasSpecialBattle(kSpecialBits[i]));
}

TFormDataBaseBase* CreateGroundPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDGround(context, tab, owner);
}

}  // namespace tessaly
