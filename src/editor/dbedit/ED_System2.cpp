/*
 * Builds the second system page: menu command combos, kept as a counted chain in the system
 * record; the screen frame and battle skin pickers with their check boxes; and an expert settings
 * button. Each combo's line index is the command value written through ChooseCountedEntry. Load
 * fills every control with loading_ set, so the toggled handlers do not write back or mark the
 * project modified, and MenuCommandChange redraws all slots after a choice.
 */
#include "editor/dbedit/ED_System2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/database/LD_Vocabulary.h"
#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/SelAccessory.h"

namespace tessaly {

namespace {

// The vocabulary texts naming menu command values 1 to 7; 8 is the wait toggle.
constexpr int kMenuCommandTerms[] = {106, 107, 108, 110, 118, 119, 120};

}  // namespace

TFormEDSystem2::TFormEDSystem2(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataBaseBase(context, owner) {
  (void)tab;
  setObjectName(QStringLiteral("FormEDSystem2"));
  auto* menu = new QGroupBox(QStringLiteral("Menu Screen"), this);
  auto* menuGrid = new QGridLayout(menu);
  menuGrid->addWidget(new QLabel(QStringLiteral("Menu Commands"), menu), 0, 0, 1, 2);
  for (int slot = 0; slot < kMenuCommandSlots; ++slot) {
    QComboBox* combo = new QComboBox(menu);
    combo->setObjectName(QStringLiteral("ComboBoxMenu%1").arg(slot + 1));
    combo->addItem(QStringLiteral("(None)"));
    for (int term : kMenuCommandTerms)
      combo->addItem(ProjectText(context.database.vocabulary.Text(term), context.codePage));
    combo->addItem(QStringLiteral("Wait"));
    commands_[static_cast<size_t>(slot)] = combo;
    menuGrid->addWidget(combo, slot + 1, 0, 1, 2);
    connect(combo, &QComboBox::activated, this, [this, slot] { MenuCommandChange(slot); });
  }
  menuGrid->addWidget(new QLabel(QStringLiteral("End Game"), menu), kMenuCommandSlots + 1, 0, 1, 2);

  const PickerServices& pickers = PickerServices::Shared();
  auto* graphics = new QGroupBox(QStringLiteral("Screen Graphic"), this);
  auto* graphicsGrid = new QGridLayout(graphics);
  // Passing true enables this box without checking for a picker service. RunSelAccessory edits the
  // field in place and returns whether it did.
  frame_ = new TPickBox(
      true, [this] { return MaterialText(System().screenFrameGraphic, context_.codePage); },
      [this](QWidget* dialogOwner) {
        return RunSelAccessory(context_, System().screenFrameGraphic, dialogOwner);
      },
      [this] { DoModified(); }, graphics);
  frame_->setObjectName(QStringLiteral("DashBoxFrame"));
  frameShown_ = new QCheckBox(QStringLiteral("Display"), graphics);
  frameShown_->setObjectName(QStringLiteral("CheckBoxFrame"));
  connect(frameShown_, &QCheckBox::toggled, this, [this](bool on) {
    if (loading_) return;
    // Stored as the integer 1 or 0; Load reads any nonzero value as checked.
    System().screenFrameShown = on ? 1 : 0;
    DoModified();
  });
  skin_ = new TPickBox(
      static_cast<bool>(pickers.pickSystem),
      [this] { return MaterialText(System().battleSkinGraphic, context_.codePage); },
      [this](QWidget* dialogOwner) {
        // Only the graphic name goes in and only the name comes back; the zero background and font
        // values are ignored.
        SystemChoice choice{System().battleSkinGraphic, 0, 0, true};
        if (!PickerServices::Shared().pickSystem(dialogOwner, choice)) return false;
        System().battleSkinGraphic = choice.name;
        return true;
      },
      [this] { DoModified(); }, graphics);
  skin_->setObjectName(QStringLiteral("DashBoxSkin"));
  flip_ = new QCheckBox(QStringLiteral("Flip assets if facing the other direction"), graphics);
  flip_->setObjectName(QStringLiteral("CheckBoxFlip"));
  connect(flip_, &QCheckBox::toggled, this, [this](bool on) {
    if (loading_) return;
    System().flipBattleAssets = on;
    DoModified();
  });
  graphicsGrid->addWidget(new QLabel(QStringLiteral("Screen Frame"), graphics), 0, 0);
  graphicsGrid->addWidget(frame_, 0, 1);
  graphicsGrid->addWidget(frameShown_, 0, 2);
  graphicsGrid->addWidget(new QLabel(QStringLiteral("Battle UI Skin"), graphics), 1, 0);
  graphicsGrid->addWidget(skin_, 1, 1);
  graphicsGrid->addWidget(flip_, 2, 0, 1, 3);
  // The expert settings are reached only through the extension's confirmation,
  // and nothing follows it yet: the button stays hidden.
  auto* expert = new QPushButton(QStringLiteral("&Expert Settings..."), this);
  expert->setObjectName(QStringLiteral("ButtonExpert"));
  // The button is enabled only when the context supplies a confirmation callback.
  expert->setEnabled(static_cast<bool>(context.confirmExpertSettings));
  expert->setVisible(false);
  connect(expert, &QPushButton::clicked, this, &TFormEDSystem2::ButtonExpertClick);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(menu);
  column->addWidget(graphics);
  column->addWidget(expert, 0, Qt::AlignLeft);
  column->addStretch(1);
  // Load runs last because it reads every control created above.
  Load();
}

void TFormEDSystem2::Load() {
  loading_ = true;
  // Selects each combo's line from MenuCommand(slot).
  ShowCountedChain(commands_, [this](int slot) { return System().MenuCommand(slot); });
  frameShown_->setChecked(System().screenFrameShown != 0);
  flip_->setChecked(System().flipBattleAssets);
  frame_->Refresh();
  skin_->Refresh();
  loading_ = false;
}

void TFormEDSystem2::MenuCommandChange(int slot) {
  if (loading_) return;
  const int line = commands_[static_cast<size_t>(slot)]->currentIndex();
  if (line < 0) return;
  ChooseCountedEntry(
      {[this] { return System().menuCommandCount; },
       [this](int count) { System().SetMenuCommandCount(count); },
       [this](int at, int value) { System().SetMenuCommand(at, static_cast<uint16_t>(value)); }},
      slot, line);
  // Every slot is redrawn, because ChooseCountedEntry may have changed menuCommandCount along with
  // this slot.
  ShowCountedChain(commands_, [this](int at) { return System().MenuCommand(at); });
  DoModified();
}

bool TFormEDSystem2::ButtonExpertClick() {
  // Returns false when no callback is set; otherwise it returns the callback's answer.
  return context_.confirmExpertSettings && context_.confirmExpertSettings();
}

TFormDataBaseBase* CreateSystem2Page(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDSystem2(context, tab, owner);
}

}  // namespace tessaly
