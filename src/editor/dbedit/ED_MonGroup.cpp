/*
 * Edits a troop: a 320×240 preview of its members, the member and terrain controls, and tabbed
 * battle event pages with a condition button and a script list. TTroopPreview holds no data of its
 * own. The page plugs in callbacks for members, selection, background, mouse, Delete key and
 * overlay, and the preview calls them on each paint or input. images_ holds one battler image per
 * troop member, in member order. Every call that adds, removes or reloads members changes it in
 * step, because sizes, hit tests and preview drawing all index it. selected_, dragging_ and page_
 * are page state that LoadControls resets for each record.
 */
#include "editor/dbedit/ED_MonGroup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/graphics/PrismSheet.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/BattleTest.h"
#include "editor/dbedit/ED_MonGroupTrigger.h"
#include "editor/dbedit/PlayerPageParts.h"
#include "editor/dbedit/PlayerPreviews.h"
#include "editor/events/EvCmdList.h"
#include "editor/events/ScriptListBox.h"

namespace tessaly {

namespace {

using T = TLcfMonGroupItem;

std::vector<FieldBinding> TroopFields() {
  return {TextRow<T>("OverEdit1", "Name", &T::name, 20, true)};
}

}  // namespace

// ---- preview ----

TTroopPreview::TTroopPreview(QWidget* parent) : QWidget(parent) {
  // The fixed size matches the 320×240 backdrop canvas used by PreviewBackground.
  setFixedSize(320, 240);
  // Click focus lets a click on the preview route the Delete key to keyPressEvent.
  setFocusPolicy(Qt::ClickFocus);
  // Without tracking, move events arrive only while a button is held, which is all a drag needs.
  setMouseTracking(false);
}

int TTroopPreview::MemberAt(QPoint point) const {
  if (!members) return -1;
  const std::vector<Member> shown = members();
  std::vector<int> bottoms;
  // Bottom edges decide drawing order, so the hit test uses the same order as Render.
  for (const Member& m : shown) bottoms.push_back(m.topLeft.y() + m.image.height());
  const std::vector<int> order = MemberDrawingOrder(bottoms);
  // Walks the drawing order backwards so that, where members overlap, the one drawn last (on top)
  // is hit.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Member& m = shown[size_t(*it)];
    if (QRect(m.topLeft, m.image.size()).contains(point)) return *it;
  }
  return -1;
}

QImage TTroopPreview::Render() const {
  QImage screen(size(), QImage::Format_RGB32);
  screen.fill(Qt::black);
  QPainter painter(&screen);
  if (background) {
    const QImage back = background();
    if (!back.isNull()) painter.drawImage(0, 0, back);
  }
  const std::vector<Member> shown = members ? members() : std::vector<Member>();
  std::vector<int> bottoms;
  // Each member's bottom edge is its top plus its image height. These bottoms feed
  // MemberDrawingOrder.
  for (const Member& m : shown) bottoms.push_back(m.topLeft.y() + m.image.height());
  for (int index : MemberDrawingOrder(bottoms)) {
    const Member& m = shown[size_t(index)];
    // Member opacity is 0–255: 160 gives about 63% coverage.
    painter.setOpacity(m.opacity / 255.0);
    painter.drawImage(m.topLeft, m.image);
  }
  painter.setOpacity(1.0);
  const int chosen = selected ? selected() : -1;
  if (chosen >= 0 && size_t(chosen) < shown.size()) {
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    const Member& m = shown[size_t(chosen)];
    // Shrinks the frame by one pixel so it lies inside the image: a 64×64 member at (10, 10) is
    // framed from 10 to 73.
    painter.drawRect(QRect(m.topLeft, m.image.size()).adjusted(0, 0, -1, -1));
  }
  // The painter is ended before the overlay runs, so the overlay can paint on the same image with
  // its own painter.
  painter.end();
  if (overlay) overlay(screen);
  return screen;
}

void TTroopPreview::paintEvent(QPaintEvent*) {
  // Each paint renders a whole new frame rather than updating parts.
  QPainter(this).drawImage(0, 0, Render());
}

void TTroopPreview::mousePressEvent(QMouseEvent* event) {
  if (mouse) mouse(event, true);
}

void TTroopPreview::mouseMoveEvent(QMouseEvent* event) {
  if (mouse) mouse(event, false);
}

void TTroopPreview::mouseReleaseEvent(QMouseEvent* event) {
  if (released) released(event);
}

void TTroopPreview::keyPressEvent(QKeyEvent* event) {
  // Delete is consumed only when a handler is set; every other key goes to QWidget.
  if (event->key() == Qt::Key_Delete && deletePressed) {
    deletePressed();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- page ----

TFormEDMonGroup::TFormEDMonGroup(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataListPage(context, {tab, "Troops", clipformat::kTroops}, context.database.troops, owner),
      messageWindow_(context.resolver) {
  setObjectName(QStringLiteral("FormEDMonGroup"));
  Bind(TroopFields());
  BuildLayout();
  ListPopup()->addSeparator();
  // Ctrl+R toggles random appearance for the current troop from the list's popup menu.
  menuAppearRandomly_ = AddListAction("Menu_AppearRandomly", QStringLiteral("Appear &Randomly"),
                                      QKeySequence(Qt::CTRL | Qt::Key_R));
  menuAppearRandomly_->setCheckable(true);
  connect(menuAppearRandomly_, &QAction::triggered, this, [this] { AppearRandomlyClick(); });
  Start();
}

QString TFormEDMonGroup::ListLine(int index) const {
  const auto* troop = static_cast<const TLcfMonGroupItem*>(Catalog().ItemAt(index));
  const QString line = TFormDataListPage::ListLine(index);
  // Troops that appear randomly are marked with "(R)" in the record list.
  return troop && troop->AppearsRandomly() ? line + QStringLiteral("(R)") : line;
}

void TFormEDMonGroup::AppearRandomlyClick() {
  if (!Troop()) return;
  Troop()->ToggleAppearRandomly();
  // The menu check is synced to the record's state after the toggle rather than flipped on its
  // own.
  menuAppearRandomly_->setChecked(Troop()->AppearsRandomly());
  RefreshListLine();
  DoModified();
}

void TFormEDMonGroup::BuildLayout() {
  QWidget* body = Body();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(BuildMemberArea(body));
  column->addWidget(BuildPageArea(body), 1);
}

QWidget* TFormEDMonGroup::BuildMemberArea(QWidget* body) {
  TFieldBinder& b = *Binder();
  auto* area = new QWidget(body);
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(0, 0, 0, 0);

  auto* left = new QVBoxLayout;
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(b.Label("OverEdit1"));
  nameRow->addWidget(b.Control("OverEdit1"), 1);
  auto* generate = new QPushButton(QStringLiteral("Generate Name"), area);
  generate->setObjectName(QStringLiteral("ButtonGenerateName"));
  connect(generate, &QPushButton::clicked, this, [this] { GenerateNameClick(); });
  nameRow->addWidget(generate);
  left->addLayout(nameRow);

  preview_ = new TTroopPreview(area);
  preview_->setObjectName(QStringLiteral("MainArea"));
  preview_->members = [this] { return PreviewMembers(); };
  preview_->selected = [this] { return selected_; };
  preview_->background = [this] { return PreviewBackground(); };
  preview_->mouse = [this](QMouseEvent* event, bool press) { PreviewMouse(event, press); };
  preview_->released = [this](QMouseEvent* event) { PreviewReleased(event); };
  preview_->deletePressed = [this] { DeleteClick(); };
  preview_->overlay = [this](QImage& screen) {
    messageWindow_.DrawOver(screen, context_.database.system, context_.database.battle);
  };
  left->addWidget(preview_);

  auto* configuration = new QGroupBox(QStringLiteral("Configuration"), area);
  auto* configurationRow = new QHBoxLayout(configuration);
  manual_ = new QRadioButton(QStringLiteral("Manual"), configuration);
  manual_->setObjectName(QStringLiteral("RadioButton9"));
  automatic_ = new QRadioButton(QStringLiteral("Automatic"), configuration);
  automatic_->setObjectName(QStringLiteral("RadioButton10"));
  configurationRow->addWidget(manual_);
  configurationRow->addWidget(automatic_);
  buttonBackground_ = new QPushButton(QStringLiteral("Change Background"), area);
  buttonBackground_->setObjectName(QStringLiteral("ButtonBackground"));
  buttonBackground_->setEnabled(bool(PickerServices::Shared().pickMaterial));
  connect(buttonBackground_, &QPushButton::clicked, this, [this] { ChangeBackgroundClick(); });
  configurationRow->addWidget(buttonBackground_);
  // Only the Automatic button is connected. The two radio buttons share a parent and so exclude
  // each other, and choosing Manual also toggles Automatic off. Any drag in progress ends because
  // the positions change meaning.
  connect(automatic_, &QRadioButton::toggled, this, [this](bool on) {
    if (Loading() || !Troop()) return;
    Troop()->arrangement = on ? T::kAutomatic : T::kManual;
    dragging_ = false;
    preview_->update();
    DoModified();
  });
  left->addWidget(configuration);
  row->addLayout(left);

  auto* middle = new QVBoxLayout;
  monsterList_ = new QListWidget(area);
  monsterList_->setObjectName(QStringLiteral("MonsterList"));
  for (const auto& enemy : context_.database.enemies) {
    // Enemies are listed in catalog order. AddClick turns row n into enemy ID n + 1.
    monsterList_->addItem(ProjectText(FormatListEntry(enemy.Id(), enemy.name), context_.codePage));
  }
  // Selecting the first row lets Add work without a prior click.
  if (monsterList_->count() > 0) monsterList_->setCurrentRow(0);
  connect(monsterList_, &QListWidget::itemDoubleClicked, this, [this] { AddClick(); });
  middle->addWidget(monsterList_, 1);
  struct ButtonRow {
    QPushButton** button;
    const char* name;
    const char* caption;
    void (TFormEDMonGroup::*click)();
  };
  const ButtonRow buttons[] = {{&buttonAdd_, "ButtonAdd", "< Add", &TFormEDMonGroup::AddClick},
                               {&buttonDelete_, "ButtonDelete", "Delete >", &TFormEDMonGroup::DeleteClick},
                               {&buttonClear_, "ButtonClear", "Clear", &TFormEDMonGroup::ClearClick},
                               {&buttonArrange_, "ButtonArrange", "Arrange", &TFormEDMonGroup::ArrangeClick}};
  for (const ButtonRow& button : buttons) {
    *button.button = new QPushButton(QString::fromUtf8(button.caption), area);
    (*button.button)->setObjectName(QString::fromLatin1(button.name));
    // Connects each button to its handler through the member pointer stored in the table.
    connect(*button.button, &QPushButton::clicked, this, button.click);
    middle->addWidget(*button.button);
  }
  auto* battleTest = new QPushButton(QStringLiteral("Battle Test"), area);
  battleTest->setObjectName(QStringLiteral("ButtonBattleTest"));
  connect(battleTest, &QPushButton::clicked, this, [this] { BattleTestClick(); });
  middle->addWidget(battleTest);
  row->addLayout(middle);

  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("Terrain"), area));
  terrains_ = new TMarkListBox(area);
  terrains_->setObjectName(QStringLiteral("MarkListBox1"));
  terrains_->SetMode(TMarkListBox::kCheck);
  FillMarkList(terrains_, context_.database.terrain, context_.codePage);
  connect(terrains_, &TMarkListBox::ClickMark, this, [this](int line) {
    if (Loading() || !Troop()) return;
    // The flag list is first grown to at least the number of terrain lines, so the 1-based flag
    // line + 1 can be set.
    Troop()->ResizeTerrainFlags(std::max<int>(int(Troop()->terrainFlags.size()), terrains_->count()));
    Troop()->SetTerrainFlag(line + 1, static_cast<uint8_t>(terrains_->Mark(line) ? 1 : 0));
    DoModified();
  });
  connect(terrains_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { PreviewTerrain(terrains_->row(item)); });
  right->addWidget(terrains_, 1);
  row->addLayout(right);
  return area;
}

QWidget* TFormEDMonGroup::BuildPageArea(QWidget* body) {
  auto* group = new QGroupBox(QStringLiteral("Battle Events"), body);
  auto* column = new QVBoxLayout(group);
  auto* tabsRow = new QHBoxLayout;
  pageTabs_ = new QTabBar(group);
  pageTabs_->setObjectName(QStringLiteral("TabBattlePages"));
  pageTabs_->setExpanding(false);
  connect(pageTabs_, &QTabBar::currentChanged, this, [this](int index) {
    // An index of -1 occurs when no tab is left, and it is ignored.
    if (!Loading() && index >= 0) SelectPage(index);
  });
  tabsRow->addWidget(pageTabs_, 1);
  buttonNewPage_ = new QPushButton(QStringLiteral("Create New"), group);
  buttonNewPage_->setObjectName(QStringLiteral("ButtonNewPage"));
  connect(buttonNewPage_, &QPushButton::clicked, this, [this] { NewPageClick(); });
  buttonDeletePage_ = new QPushButton(QStringLiteral("&Delete   "), group);
  buttonDeletePage_->setObjectName(QStringLiteral("ButtonDeletePage"));
  connect(buttonDeletePage_, &QPushButton::clicked, this, [this] { DeletePageClick(); });
  buttonCopyPage_ = new QPushButton(QStringLiteral("&Copy  "), group);
  buttonCopyPage_->setObjectName(QStringLiteral("ButtonCopyPage"));
  connect(buttonCopyPage_, &QPushButton::clicked, this, [this] { CopyPageClick(); });
  buttonPastePage_ = new QPushButton(QStringLiteral("&Paste   "), group);
  buttonPastePage_->setObjectName(QStringLiteral("ButtonPastePage"));
  connect(buttonPastePage_, &QPushButton::clicked, this, [this] { PastePageClick(); });
  tabsRow->addWidget(buttonNewPage_);
  tabsRow->addWidget(buttonCopyPage_);
  tabsRow->addWidget(buttonPastePage_);
  tabsRow->addWidget(buttonDeletePage_);
  column->addLayout(tabsRow);

  auto* conditionRow = new QHBoxLayout;
  conditionRow->addWidget(new QLabel(QStringLiteral("Conditions"), group));
  dashBox_ = new QPushButton(group);
  dashBox_->setObjectName(QStringLiteral("DashBox1"));
  dashBox_->setStyleSheet(QStringLiteral("text-align: left; padding: 2px;"));
  connect(dashBox_, &QPushButton::clicked, this, [this] { ConditionClick(); });
  conditionRow->addWidget(dashBox_, 1);
  column->addLayout(conditionRow);

  scriptList_ = new TScriptListBox(group);
  scriptList_->setObjectName(QStringLiteral("ScriptList"));
  scriptList_->setMinimumHeight(160);
  scriptList_->SetCodePage(context_.codePage);
  scriptList_->SetClipboard(&context_.clipboard);
  ScriptListHooks hooks;
  hooks.pickCommand = [this](QWidget* owner, TLcfEventScriptList& lines) {
    // Gives the command picker the current troop and the database, so it can offer troop-related
    // choices.
    EvCmdContext command{0, nullptr, nullptr, nullptr, Troop(), &context_.database};
    return PickEventCommand(owner, command, lines);
  };
  scriptList_->SetHooks(std::move(hooks));
  connect(scriptList_, &TScriptListBox::ScriptChanged, this, [this] {
    if (!Loading()) DoModified();
  });
  column->addWidget(scriptList_, 1);
  return group;
}

QImage TFormEDMonGroup::PreviewBackground() {
  const TLcfSystem& system = context_.database.system;
  const TLcfGroundItem* terrain = context_.database.terrain.FindById(system.troopPreviewTerrain);
  // Frame layers of the preview terrain, else the preview backdrop.
  const bool frames = terrain && terrain->backgroundKind != TLcfGroundItem::kBattleBackground;
  // The cache key joins the back and shown front frame names when the terrain draws frames.
  // Otherwise it is the backdrop name, so changing either frame or the backdrop reloads the image.
  const ByteString key = frames ? "\x01" + terrain->backGraphic + "\x01" +
                                      (terrain->frontShown ? terrain->frontGraphic : ByteString())
                                : system.troopPreviewBackdrop;
  // An unchanged key returns the cached image without loading any sheet.
  if (key == backdropName_) return backdrop_;
  backdropName_ = key;
  if (!frames) {
    backdrop_ = WholeSheet(context_.resolver, "Backdrop", key);
    return backdrop_;
  }
  backdrop_ = WholeSheet(context_.resolver, "Frame", terrain->backGraphic);
  const QImage front =
      terrain->frontShown ? WholeSheet(context_.resolver, "Frame", terrain->frontGraphic) : QImage();
  if (!front.isNull()) {
    // With no back frame, the front frame is drawn onto a transparent canvas of preview size.
    if (backdrop_.isNull()) {
      backdrop_ = QImage(320, 240, QImage::Format_ARGB32);
      backdrop_.fill(Qt::transparent);
    }
    QPainter painter(&backdrop_);
    painter.drawImage(0, 0, front);
  }
  return backdrop_;
}

void TFormEDMonGroup::PreviewTerrain(int line) {
  const TLcfGroundItem* terrain = context_.database.terrain.ItemAt(line);
  if (!terrain) return;
  // The preview terrain and backdrop are kept in the database's system data, so the choice is
  // saved and marks the database modified.
  context_.database.system.troopPreviewTerrain = terrain->Id();
  context_.database.system.troopPreviewBackdrop = terrain->battleBackground;
  preview_->update();
  DoModified();
}

void TFormEDMonGroup::ChangeBackgroundClick() {
  PickerServices& pickers = PickerServices::Shared();
  if (!pickers.pickMaterial) return;
  MaterialChoice choice{"Backdrop", context_.database.system.troopPreviewBackdrop};
  if (!pickers.pickMaterial(this, choice)) return;
  context_.database.system.troopPreviewBackdrop = choice.name;
  // A picked backdrop replaces the terrain choice: the terrain is reset to 0 and the picked name
  // is stored.
  context_.database.system.troopPreviewTerrain = 0;
  preview_->update();
  DoModified();
}

// ---- members ----

QImage TFormEDMonGroup::EnemyImage(int32_t enemyId) const {
  const TLcfMonsterItem* enemy = context_.database.enemies.FindById(enemyId);
  QImage image =
      enemy ? WholeSheet(context_.resolver, "Monster", enemy->battlerGraphic, enemy->hue) : QImage();
  // A missing enemy or sheet gets a transparent 64×64 placeholder, so the member still has a size
  // for placement and hit tests.
  if (image.isNull()) {
    image = QImage(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
  }
  return image;
}

void TFormEDMonGroup::LoadMemberImages() {
  images_.clear();
  if (!Troop()) return;
  for (const auto& member : Troop()->members) images_.push_back(EnemyImage(member.enemy));
}

MemberSize TFormEDMonGroup::SizeOf(int index) const {
  // An index outside images_ yields a default MemberSize.
  if (index < 0 || size_t(index) >= images_.size()) return {};
  return {images_[size_t(index)].width(), images_[size_t(index)].height()};
}

bool TFormEDMonGroup::Flies(int index) const {
  const TLcfMonGroupMonsterItem* member = Troop() ? Troop()->members.ItemAt(index) : nullptr;
  const TLcfMonsterItem* enemy = member ? context_.database.enemies.FindById(member->enemy) : nullptr;
  return enemy && enemy->flying;
}

PreviewPoint TFormEDMonGroup::ShownPosition(int index) const {
  // Needs a current troop and a valid index; it does no checks of its own.
  const TLcfMonGroupMonsterItem* member = Troop()->members.ItemAt(index);
  if (Troop()->arrangement == T::kAutomatic) {
    return AutomaticMemberPosition(index, Troop()->members.Count(), SizeOf(index), Flies(index));
  }
  // In manual arrangement the stored x and y are taken as the member's centre.
  return {member->x, member->y};
}

std::vector<TTroopPreview::Member> TFormEDMonGroup::PreviewMembers() const {
  std::vector<TTroopPreview::Member> shown;
  if (!Troop()) return shown;
  // The loop stops at the shorter of the member list and images_, so a mismatch never reads past
  // images_.
  for (int i = 0; i < Troop()->members.Count() && size_t(i) < images_.size(); ++i) {
    const TLcfMonGroupMonsterItem* member = Troop()->members.ItemAt(i);
    const TLcfMonsterItem* enemy = context_.database.enemies.FindById(member->enemy);
    const PreviewPoint centre = ShownPosition(i);
    const MemberSize size = SizeOf(i);
    const PreviewPoint topLeft = Troop()->arrangement == T::kAutomatic
                                     ? PreviewPoint{centre.x - size.width / 2, centre.y - size.height / 2}
                                     : ManualMemberTopLeft(centre, size);
    // A member that appears midway is drawn at 80, a transparent enemy at 160, and all others
    // fully opaque.
    const int opacity = member->hidden ? 80 : (enemy && enemy->transparent ? 160 : 255);
    shown.push_back({images_[size_t(i)], QPoint(topLeft.x, topLeft.y), opacity});
  }
  return shown;
}

bool TFormEDMonGroup::AllAtAutomatic() const {
  const int count = Troop()->members.Count();
  for (int i = 0; i < count; ++i) {
    const TLcfMonGroupMonsterItem* member = Troop()->members.ItemAt(i);
    // Hidden members keep their own spot, so they do not count against an automatic layout.
    if (member->hidden) continue;
    if (AutomaticMemberPosition(i, count, SizeOf(i), Flies(i)) != PreviewPoint{member->x, member->y})
      return false;
  }
  return true;
}

void TFormEDMonGroup::ArrangeMembers() {
  const int count = Troop()->members.Count();
  for (int i = 0; i < count; ++i) {
    TLcfMonGroupMonsterItem* member = Troop()->members.ItemAt(i);
    if (member->hidden) continue;
    const PreviewPoint place = AutomaticMemberPosition(i, count, SizeOf(i), Flies(i));
    member->x = place.x;
    member->y = place.y;
  }
}

void TFormEDMonGroup::AddClick() {
  TLcfMonGroupItem* troop = Troop();
  const int line = monsterList_->currentRow();
  if (!troop || line < 0 || troop->members.Count() >= kMaxTroopMembers) return;
  // Checked before appending, because the automatic positions depend on the member count. A troop
  // laid out automatically stays that way after the add.
  const bool arranged = AllAtAutomatic();
  TLcfMonGroupMonsterItem& member = troop->members.Append();
  member.enemy = line + 1;
  // The image is pushed before SizeOf(index) is called, since SizeOf reads images_.
  images_.push_back(EnemyImage(member.enemy));
  const int index = troop->members.Count() - 1;
  const PreviewPoint place =
      AutomaticMemberPosition(index, troop->members.Count(), SizeOf(index), Flies(index));
  member.x = place.x;
  member.y = place.y;
  // If every visible member sat on its automatic spot, all of them are laid out again for the new
  // count.
  if (arranged) ArrangeMembers();
  selected_ = index;
  UpdateButtons();
  preview_->update();
  DoModified();
}

void TFormEDMonGroup::DeleteClick() {
  TLcfMonGroupItem* troop = Troop();
  if (!troop || selected_ < 0 || selected_ >= troop->members.Count()) return;
  const bool arranged = AllAtAutomatic();
  // DeleteAt takes a 1-based position, hence selected_ + 1. The image at the same 0-based index is
  // erased to keep images_ in step.
  troop->members.DeleteAt(selected_ + 1);
  images_.erase(images_.begin() + selected_);
  // Deleting the last member moves the selection to the new last one, or to -1 when none is left.
  if (selected_ >= troop->members.Count()) selected_ = troop->members.Count() - 1;
  if (arranged) ArrangeMembers();
  dragging_ = false;
  UpdateButtons();
  preview_->update();
  DoModified();
}

void TFormEDMonGroup::ClearClick() {
  if (!Troop() || Troop()->members.Count() == 0) return;
  Troop()->members.Clear();
  images_.clear();
  selected_ = -1;
  dragging_ = false;
  UpdateButtons();
  preview_->update();
  DoModified();
}

void TFormEDMonGroup::ArrangeClick() {
  if (!Troop() || Troop()->members.Count() == 0) return;
  ArrangeMembers();
  preview_->update();
  DoModified();
}

void TFormEDMonGroup::GenerateNameClick() {
  if (!Troop()) return;
  Troop()->name = Troop()->GenerateName(context_.database.enemies, context_.codePage);
  // Only the name changes: the selected member and event page stay.
  Binder()->As<TOverEdit>("OverEdit1")->SetText(ProjectText(Troop()->name, context_.codePage));
  RefreshListLine();
  DoModified();
}

void TFormEDMonGroup::SelectMember(int index) {
  // Any index outside the member list, or no troop, clears the selection to -1.
  selected_ = Troop() && index >= 0 && index < Troop()->members.Count() ? index : -1;
  UpdateButtons();
  preview_->update();
}

void TFormEDMonGroup::PreviewMouse(QMouseEvent* event, bool press) {
  TLcfMonGroupItem* troop = Troop();
  if (!troop) return;
  const PreviewPoint at{event->position().toPoint().x(), event->position().toPoint().y()};
  if (press) {
    // Right press during a drag restores the position saved when the drag began.
    if (event->button() == Qt::RightButton && dragging_) {
      // Right click during a drag puts the member back.
      TLcfMonGroupMonsterItem* member = troop->members.ItemAt(selected_);
      if (member) {
        member->x = dragMemberStart_.x;
        member->y = dragMemberStart_.y;
        DoModified();
      }
      dragging_ = false;
      preview_->update();
      return;
    }
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    SelectMember(preview_->MemberAt(event->position().toPoint()));
    // A drag starts only with the left button, on a member, in manual arrangement. A right press
    // still selects the member for the release menu.
    dragging_ = event->button() == Qt::LeftButton && selected_ >= 0 && troop->arrangement == T::kManual;
    if (dragging_) {
      const TLcfMonGroupMonsterItem* member = troop->members.ItemAt(selected_);
      dragMemberStart_ = {member->x, member->y};
      dragPress_ = at;
    }
    return;
  }
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  TLcfMonGroupMonsterItem* member = troop->members.ItemAt(selected_);
  if (!member) return;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  // The new position comes from the offset since the press, applied to the start position. Shift
  // passes a different step to DragStep.
  const PreviewPoint place = DraggedMemberPosition(dragMemberStart_, dragPress_, at, DragStep(shift));
  // A move that lands on the same position writes nothing and does not mark the record modified.
  if (place == PreviewPoint{member->x, member->y}) return;
  member->x = place.x;
  member->y = place.y;
  const TLcfMonsterItem* enemy = context_.database.enemies.FindById(member->enemy);
  QToolTip::showText(preview_->mapToGlobal(event->position().toPoint() + QPoint(12, 12)),
                     QStringLiteral("%1: %2\r%3, %4")
                         .arg(selected_ + 1)
                         .arg(enemy ? ProjectText(enemy->name, context_.codePage) : QString())
                         .arg(place.x)
                         .arg(place.y),
                     preview_);
  preview_->update();
  DoModified();
}

void TFormEDMonGroup::PreviewReleased(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = false;
    QToolTip::hideText();
    return;
  }
  if (event->button() != Qt::RightButton || selected_ < 0) return;
  // The Appear Midway menu opens only when the right button is released over the member that the
  // press selected.
  if (preview_->MemberAt(event->position().toPoint()) != selected_) return;
  TLcfMonGroupMonsterItem* member = Troop()->members.ItemAt(selected_);
  QMenu menu(this);
  QAction* midway = menu.addAction(QStringLiteral("Appear Midway"));
  midway->setCheckable(true);
  midway->setChecked(member->hidden);
  if (menu.exec(event->globalPosition().toPoint()) != midway) return;
  member->hidden = !member->hidden;
  preview_->update();
  DoModified();
}

// ---- battle event pages ----

TLcfBattleEventPageItem* TFormEDMonGroup::Page() const {
  // page_ is 0-based here, and ItemAt returns null when it is out of range.
  return Troop() ? Troop()->pages.ItemAt(page_) : nullptr;
}

void TFormEDMonGroup::ShowPages() {
  // Tab signals are blocked while the tabs are rebuilt, so removing and adding tabs does not call
  // SelectPage.
  QSignalBlocker block(pageTabs_);
  while (pageTabs_->count() > 0) pageTabs_->removeTab(0);
  const int count = Troop() ? Troop()->pages.Count() : 0;
  for (int i = 0; i < count; ++i) pageTabs_->addTab(QString::number(i + 1));
  // Keeps page_ on an existing tab: 3 pages and page_ 5 give 2, and no pages give 0.
  page_ = std::clamp(page_, 0, std::max(0, count - 1));
  pageTabs_->setCurrentIndex(page_);
  ShowPage();
}

void TFormEDMonGroup::ShowPage() {
  TLcfBattleEventPageItem* page = Page();
  // Without a page, the condition text and the script list are cleared.
  if (!page) {
    dashBox_->setText(QString());
    scriptList_->SetScript(nullptr, {}, ScriptPlace::BattlePage);
    return;
  }
  dashBox_->setText(
      ProjectText(BattleTriggerSummary(page->trigger, *Troop(), context_.database), context_.codePage));
  EvCmdContext command{0, nullptr, nullptr, nullptr, Troop(), &context_.database};
  scriptList_->SetScript(&page->script, command, ScriptPlace::BattlePage);
  UpdateButtons();
}

void TFormEDMonGroup::SelectPage(int index) {
  page_ = index;
  ShowPage();
}

void TFormEDMonGroup::NewPageClick() {
  TLcfMonGroupItem* troop = Troop();
  if (!troop || troop->pages.Count() >= kMaxBattleEventPages) return;
  // The 1-based position page_ + 2 puts the new page right after the current one, and page_ then
  // moves onto it.
  troop->pages.InsertAt(page_ + 2);
  ++page_;
  ShowPages();
  DoModified();
}

void TFormEDMonGroup::DeletePageClick() {
  TLcfMonGroupItem* troop = Troop();
  // The last remaining page cannot be deleted.
  if (!troop || troop->pages.Count() <= 1) return;
  troop->pages.DeleteAt(page_ + 1);
  // After deleting the final page, the selection moves to the new last page.
  page_ = std::min(page_, troop->pages.Count() - 1);
  ShowPages();
  DoModified();
}

void TFormEDMonGroup::CopyPageClick() {
  if (!Page()) return;
  Troop()->pages.CopyItems(context_.clipboard, clipformat::kTroopPage, page_, 1);
  // The button state is refreshed so Paste can become enabled once the clipboard holds a page.
  UpdateButtons();
}

void TFormEDMonGroup::PastePageClick() {
  TLcfMonGroupItem* troop = Troop();
  if (!troop || troop->pages.Count() >= kMaxBattleEventPages) return;
  // Read into a scratch list first: a block of several pages must not
  // overwrite the pages after the current one, and a damaged one adds nothing.
  TLcfBattleEventPage pasted;
  int count = 0;
  try {
    // A paste that throws is treated like an empty paste and reported as damaged.
    count = pasted.PasteItems(context_.clipboard, clipformat::kTroopPage, 0);
  } catch (const std::exception&) {
    count = 0;
  }
  if (count < 1 || !pasted.ItemAt(0)) {
    ErrorBox(context_.prompter, kClipboardDamagedText);
    return;
  }
  // Only the first pasted page is inserted, right after the current one.
  troop->pages.InsertAt(page_ + 2).Assign(*pasted.ItemAt(0));
  ++page_;
  ShowPages();
  DoModified();
}

void TFormEDMonGroup::ConditionClick() {
  TLcfBattleEventPageItem* page = Page();
  if (!page) return;
  TFormEDMonGroupBattleEventTrigger dialog(window(), context_.database, *Troop(), page->trigger,
                                           context_.codePage, context_.prompter);
  CenterOverOwner(&dialog);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (accepted) page->trigger.Assign(dialog.Trigger());
  // A cancelled dialog that renamed items still refreshes the condition text and marks the
  // database modified.
  if (accepted || dialog.NamesChanged()) {
    ShowPage();
    DoModified();
  }
}

void TFormEDMonGroup::BattleTestClick() {
  if (!Troop()) return;
  TFormEDMonGroupBattleTest dialog(window(), context_, Troop()->Id());
  bool started = false;
  auto run = dialog.startTest;
  // Wraps the dialog's start action to record that a test ran. The reference capture holds because
  // the dialog lives only in this call.
  dialog.startTest = [&] {
    started = true;
    run();
  };
  CenterOverOwner(&dialog);
  // The test settings live in the database: OK and a started test change it.
  if (dialog.exec() == QDialog::Accepted || started) DoModified();
}

// ---- record ----

void TFormEDMonGroup::LoadControls() {
  TLcfMonGroupItem* troop = Troop();
  LoadMemberImages();
  selected_ = -1;
  dragging_ = false;
  page_ = 0;
  (troop->arrangement == T::kAutomatic ? automatic_ : manual_)->setChecked(true);
  menuAppearRandomly_->setChecked(troop->AppearsRandomly());
  for (int line = 0; line < terrains_->count(); ++line)
    terrains_->SetMark(line, troop->TerrainFlag(line + 1) ? 1 : 0);
  terrains_->viewport()->update();
  ShowPages();
  UpdateButtons();
  preview_->update();
}

void TFormEDMonGroup::UpdateView() {
  preview_->update();
  if (Troop()) ShowPage();
}

void TFormEDMonGroup::UpdateButtons() {
  const int members = Troop() ? Troop()->members.Count() : 0;
  const int pages = Troop() ? Troop()->pages.Count() : 0;
  // Add needs a troop below kMaxTroopMembers and at least one enemy to pick.
  buttonAdd_->setEnabled(Troop() && members < kMaxTroopMembers && monsterList_->count() > 0);
  buttonDelete_->setEnabled(selected_ >= 0);
  buttonClear_->setEnabled(members > 0);
  buttonArrange_->setEnabled(members > 0);
  buttonNewPage_->setEnabled(Troop() && pages < kMaxBattleEventPages);
  buttonDeletePage_->setEnabled(pages > 1);
  buttonCopyPage_->setEnabled(pages > 0);
  // Paste also needs a troop page in the clipboard.
  buttonPastePage_->setEnabled(Troop() && pages < kMaxBattleEventPages &&
                               context_.clipboard.HasFormat(clipformat::kTroopPage));
}

TFormDataBaseBase* CreateMonGroupPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDMonGroup(context, tab, owner);
}

}  // namespace tessaly
