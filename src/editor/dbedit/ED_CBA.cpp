/*
 * Builds the "Animations 2" page for battler animations. Each animation's nested weapon and pose
 * lists are shown eight entries at a time by TCBAEntryRows, which binds one TFieldBinder per row
 * and looks up the record for the paged entry ID on every load. The weapon and pose sub-pages add
 * a sheet name and a Set button that runs a sheet picker. The animation type sub-page edits kind
 * and battle animation on the same pose records. Each entry change and speed change refreshes the
 * battler preview and then marks the page modified.
 */
#include "editor/dbedit/ED_CBA.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/dbedit/PageForms.h"
#include "editor/dbedit/PlayerPreviews.h"
#include "editor/dbedit/SelCBAGraphic.h"

namespace tessaly {

namespace {

using A = TLcfAnimation2Item;
using Pose = TLcfBattleMyCharacterItem;
using Weapon = TLcfCBAWeaponItem;

// The name length given to each weapon and pose row editor.
constexpr int kEntryNameLength = 18;

// Object names of the controls of rows 1 to 8 (bindings keep the pointers).
constexpr std::array<const char*, 8> kNameEdits = {"EditName1", "EditName2", "EditName3", "EditName4",
                                                   "EditName5", "EditName6", "EditName7", "EditName8"};
constexpr std::array<const char*, 8> kKindBoxes = {"ComboKind1", "ComboKind2", "ComboKind3", "ComboKind4",
                                                   "ComboKind5", "ComboKind6", "ComboKind7", "ComboKind8"};
constexpr std::array<const char*, 8> kAnimationBoxes = {"ComboAnim1", "ComboAnim2", "ComboAnim3",
                                                        "ComboAnim4", "ComboAnim5", "ComboAnim6",
                                                        "ComboAnim7", "ComboAnim8"};

// The fields bound to the animation record itself; only its name.
std::vector<FieldBinding> AnimationFields() {
  return {TextRow<A>("OverEdit1", "Name", &A::name, 16, true)};
}

// Each row gets its own object names from the tables above, so all eight rows can sit in one
// widget without a clash.
std::vector<FieldBinding> WeaponRow(int row) {
  return {TextRow<Weapon>(kNameEdits[row], "", &Weapon::name, kEntryNameLength)};
}

std::vector<FieldBinding> PoseRow(int row) {
  return {TextRow<Pose>(kNameEdits[row], "", &Pose::name, kEntryNameLength)};
}

std::vector<FieldBinding> AnimationTypeRow(int row) {
  return {ComboRow<Pose>(kKindBoxes[row], "", &Pose::kind, Pose::kCharset),
          ComboRow<Pose>(kAnimationBoxes[row], "", &Pose::battleAnimation, 1)};
}

}  // namespace

// Returns the index in kBattlerSpeeds of the stored speed, so kMedium gives 1 and any unlisted
// value gives -1, which shows as no line.
int BattlerSpeedLine(int32_t speed) {
  auto found = std::find(kBattlerSpeeds.begin(), kBattlerSpeeds.end(), speed);
  return found == kBattlerSpeeds.end() ? -1 : static_cast<int>(found - kBattlerSpeeds.begin());
}

TCBAEntryRows::TCBAEntryRows(TFormDataListPage& page, TDataBaseContext& context, int entryCount,
                             RowFields fields, std::function<TCatalogBaseItem*(int id)> entry,
                             std::function<const ByteString*(int id)> graphic,
                             std::function<bool(int id, QWidget* parent)> pick, std::function<void()> changed,
                             QWidget* parent)
    : QWidget(parent),
      page_(page),
      codePage_(context.codePage),
      entry_(std::move(entry)),
      graphic_(std::move(graphic)),
      pick_(std::move(pick)),
      changed_(changed) {
  auto* column = new QVBoxLayout(this);
  pager_ = new QComboBox(this);
  pager_->setObjectName(QStringLiteral("ComboPage"));
  // Adds one pager line per block of kRowsShown IDs, with the last block cut at entryCount. For
  // example, 20 entries give "01 - 08", "09 - 16" and "17 - 20".
  for (int first = 1; first <= entryCount; first += kRowsShown)
    pager_->addItem(QStringLiteral("%1 - %2")
                        .arg(first, 2, 10, QLatin1Char('0'))
                        .arg(std::min(first + kRowsShown - 1, entryCount), 2, 10, QLatin1Char('0')));
  connect(pager_, &QComboBox::activated, this, &TCBAEntryRows::Load);
  auto* pagerRow = new QHBoxLayout;
  pagerRow->addWidget(pager_);
  pagerRow->addStretch(1);
  column->addLayout(pagerRow);

  auto* grid = new QGridLayout;
  column->addLayout(grid);
  column->addStretch(1);
  for (int row = 0; row < kRowsShown; ++row) {
    // The record getter adds the row to FirstId(), so the same bound controls follow the pager.
    // Edits are suppressed while either these rows or the owning page are loading.
    rows_[row] = std::make_unique<TFieldBinder>(fields(row), context.codePage, context.prompter);
    rows_[row]->Build(this, {[this, row] { return entry_(FirstId() + row); },
                             [this] { return loading_ || page_.Loading(); },
                             [changed](const FieldBinding&) { changed(); }});
    numbers_[row] = new QLabel(this);
    grid->addWidget(numbers_[row], row, 0);
    int col = 1;
    for (const FieldBinding& binding : rows_[row]->Rows())
      grid->addWidget(rows_[row]->Control(binding.objectName), row, col++);
    if (graphic_) {
      graphics_[row] = new QLabel(this);
      graphics_[row]->setMinimumWidth(120);
      grid->addWidget(graphics_[row], row, col++);
      sets_[row] = new QPushButton(QStringLiteral("&Set"), this);
      sets_[row]->setObjectName(QStringLiteral("ButtonSet%1").arg(row + 1));
      // After a picker reports a change, the rows reload to show the new sheet name before the
      // owner is told.
      connect(sets_[row], &QPushButton::clicked, this, [this, row] {
        if (!pick_ || !pick_(FirstId() + row, window())) return;
        Load();
        changed_();
      });
      grid->addWidget(sets_[row], row, col++);
    }
  }
}

// Sets loading_ so that filling the controls does not count as edits. A missing entry leaves its
// controls holding their last values but disabled.
void TCBAEntryRows::Load() {
  loading_ = true;
  for (int row = 0; row < kRowsShown; ++row) {
    const int id = FirstId() + row;
    numbers_[row]->setText(QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0')));
    TCatalogBaseItem* record = entry_(id);
    if (record) rows_[row]->Load(*record);
    for (const FieldBinding& binding : rows_[row]->Rows())
      rows_[row]->Control(binding.objectName)->setEnabled(record);
    if (graphic_) {
      const ByteString* name = graphic_(id);
      graphics_[row]->setText(name ? MaterialText(*name, codePage_) : QString());
      // A row without a picker keeps its Set button disabled even when the entry exists.
      sets_[row]->setEnabled(record && pick_);
    }
  }
  loading_ = false;
}

// Bind must come before BuildLayout, because BuildLayout places the bound name editor; the
// sub-pages are built before Start.
TFormEDCBA::TFormEDCBA(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataListPage(context, {tab, "Animations 2", clipformat::kBattlerAnimations},
                        context.database.battlerAnimations, owner) {
  setObjectName(QStringLiteral("FormEDCBA"));
  Bind(AnimationFields());
  BuildLayout();
  Start();
}

TFormEDCBA::~TFormEDCBA() = default;

void TFormEDCBA::BuildLayout() {
  QWidget* body = Body();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);

  auto* top = new QHBoxLayout;
  top->addWidget(BoundGroup(*Binder(), body, QString(), {"OverEdit1"}), 1);
  auto* speedGroup = new QGroupBox(QStringLiteral("Animation Display Speed"), body);
  auto* speedRow = new QHBoxLayout(speedGroup);
  speed_ = new QComboBox(speedGroup);
  speed_->setObjectName(QStringLiteral("ComboBox1"));
  FillComboLines(speed_, {"Slow", "Medium", "Fast"});
  connect(speed_, &QComboBox::activated, this, &TFormEDCBA::SpeedChange);
  speedRow->addWidget(speed_);
  top->addWidget(speedGroup);
  column->addLayout(top);

  auto* middle = new QHBoxLayout;
  subPages_ = new QTabWidget(body);
  subPages_->setObjectName(QStringLiteral("PageControl1"));
  auto changed = [this] { EntryChanged(); };
  // Shared by the pose and animation type sub-pages, so both edit the same pose records: one the
  // name and sheet, the other the kind and battle animation.
  auto pose = [this](int id) -> TCatalogBaseItem* {
    return Animation() ? Animation()->poses.FindById(id) : nullptr;
  };
  weapons_ = new TCBAEntryRows(
      *this, context_, A::kWeaponCount, WeaponRow,
      [this](int id) -> TCatalogBaseItem* {
        return Animation() ? Animation()->weapons.FindById(id) : nullptr;
      },
      [this](int id) -> const ByteString* {
        Weapon* weapon = Animation() ? Animation()->weapons.FindById(id) : nullptr;
        return weapon ? &weapon->graphic : nullptr;
      },
      [this](int id, QWidget* parent) {
        Weapon* weapon = Animation() ? Animation()->weapons.FindById(id) : nullptr;
        return weapon && PickGraphic(&RunSelCBAWeapon, weapon->graphic, weapon->position, parent);
      },
      changed, subPages_);
  weapons_->setObjectName(QStringLiteral("FormEDCBAWeapon"));
  poses_ = new TCBAEntryRows(
      *this, context_, A::kPoseCount, PoseRow, pose,
      [this](int id) -> const ByteString* {
        Pose* found = Animation() ? Animation()->poses.FindById(id) : nullptr;
        return found ? &found->graphic : nullptr;
      },
      [this](int id, QWidget* parent) {
        Pose* found = Animation() ? Animation()->poses.FindById(id) : nullptr;
        return found && PickGraphic(&RunSelCBAStandard, found->graphic, found->position, parent);
      },
      changed, subPages_);
  poses_->setObjectName(QStringLiteral("FormEDCBAStandard"));
  // The animation type rows get no sheet and no picker, so they have no sheet labels or Set
  // buttons.
  types_ = new TCBAEntryRows(*this, context_, A::kPoseCount, AnimationTypeRow, pose, nullptr, nullptr,
                             changed, subPages_);
  types_->setObjectName(QStringLiteral("FormEDCBAExtra"));
  // The kind and animation combos are created empty by the row binders and filled here, one line
  // per database animation in list order, before Start loads any values.
  for (int row = 0; row < TCBAEntryRows::kRowsShown; ++row) {
    FillComboLines(types_->Row(row).As<QComboBox>(kKindBoxes[row]), {"Charset", "Battle Animation"});
    auto* animations = types_->Row(row).As<QComboBox>(kAnimationBoxes[row]);
    for (int index = 0; index < static_cast<int>(context_.database.animations.Count()); ++index)
      animations->addItem(RecordListLine(context_.database.animations, index, context_.codePage));
  }
  subPages_->addTab(weapons_, QStringLiteral("Weapon"));
  subPages_->addTab(poses_, QStringLiteral("Poses"));
  subPages_->addTab(types_, QStringLiteral("Animation Type"));
  middle->addWidget(subPages_, 1);
  preview_ = new TBattlerPreview(context_.resolver, body);
  preview_->setObjectName(QStringLiteral("BattlerPreview"));
  middle->addWidget(preview_, 0, Qt::AlignTop);
  column->addLayout(middle, 1);
}

// Speeds with no line show as no selection. The three sub-pages reload from the animation that is
// now current.
void TFormEDCBA::LoadControls() {
  TLcfAnimation2Item* animation = Animation();
  speed_->setEnabled(animation);
  speed_->setCurrentIndex(animation ? BattlerSpeedLine(animation->speed) : -1);
  weapons_->Load();
  poses_->Load();
  types_->Load();
  preview_->SetAnimation(animation);
}

void TFormEDCBA::SpeedChange() {
  TLcfAnimation2Item* animation = Animation();
  const int line = speed_->currentIndex();
  // Loading() keeps the page's own fill from writing the speed back.
  if (Loading() || !animation || line < 0) return;
  animation->speed = kBattlerSpeeds[line];
  preview_->SetAnimation(animation);
  DoModified();
}

void TFormEDCBA::EntryChanged() {
  preview_->SetAnimation(Animation());
  DoModified();
}

// Hands the picker a copy of the sheet name and row and writes both back only when it returns
// true, so a cancelled picker leaves the entry unchanged.
bool TFormEDCBA::PickGraphic(GraphicPicker picker, ByteString& graphic, int32_t& position, QWidget* parent) {
  BattleGraphicChoice choice{graphic, position};
  if (!picker(context_, choice, parent)) return false;
  graphic = choice.name;
  position = choice.position;
  return true;
}

TFormDataBaseBase* CreateCBAPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDCBA(context, tab, owner);
}

}  // namespace tessaly
