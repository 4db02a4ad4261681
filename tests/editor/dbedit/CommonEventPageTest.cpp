#include <gtest/gtest.h>

#include "PageDriving.h"
#include "editor/app/PickerServices.h"
#include "editor/dbedit/ED_CommonEvent.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Find;
using test::Toggle;
using test::TypeText;

class CommonEventPageTest : public test::PageFixture {
 protected:
  void SetUp() override {
    database_.commonEvents.Resize(2);
    database_.switches.Resize(3);
    database_.switches.FindById(3)->name = "Door open";
  }
  // pickSwitch is replaced in one test; restoring a default PickerServices keeps the replacement
  // from reaching later tests.
  void TearDown() override { PickerServices::Shared() = PickerServices(); }
};

TEST_F(CommonEventPageTest, TriggerIsStoredAsItsEventValue) {
  auto page = Open<TFormEDCommonEvent>();
  using C = TLcfCommonEventItem;
  std::vector<test::FieldCase<C>> cases = {
      {"OverEdit1", [](QWidget* w) { TypeText(w, "Clock"); }, [](const C& c) { return c.name == "Clock"; }},
      {"ComboBox1", [](QWidget* w) { Choose(w, 1); }, [](const C& c) { return c.trigger == 3; }},
      {"ComboBox1", [](QWidget* w) { Choose(w, 2); }, [](const C& c) { return c.trigger == 4; }},
      {"CheckBox1", Toggle, [](const C& c) { return c.switchUsed; }},
      {"ComboBox1", [](QWidget* w) { Choose(w, 0); }, [](const C& c) { return c.trigger == 5; }},
  };
  CheckFields<C>(*page, cases);
  EXPECT_EQ(page->DataList()->item(0)->text(), QStringLiteral("0001:Clock"));
}

TEST_F(CommonEventPageTest, ConditionSwitchOpensOnlyWithATriggerAndItsCheckBox) {
  auto page = Open<TFormEDCommonEvent>();
  auto* used = Find<QWidget>(*page, "CheckBox1");
  auto* box = Find<QWidget>(*page, "DashBox1");
  struct Step {
    int trigger;  // combo line
    bool toggle;
    bool usedOpen, boxOpen;
  } steps[] = {{0, false, false, false},
               {1, false, true, false},
               {1, true, true, true},
               {2, false, true, true},
               {0, false, false, false}};
  // State carries from step to step: the check box toggled in the third step stays set for the
  // fourth.
  for (const Step& s : steps) {
    Choose(Find<QWidget>(*page, "ComboBox1"), s.trigger);
    if (s.toggle) Toggle(used);
    EXPECT_EQ(used->isEnabled(), s.usedOpen) << s.trigger;
    EXPECT_EQ(box->isEnabled(), s.boxOpen) << s.trigger;
  }
}

TEST_F(CommonEventPageTest, SwitchComesFromTheSwitchPicker) {
  {
    auto page = Open<TFormEDCommonEvent>();
    EXPECT_FALSE(Find<TDashBox>(*page, "DashBox1")->Button()->isEnabled());
  }
  // The replacement picker answers switch 3 and reports success.
  PickerServices::Shared().pickSwitch = [](QWidget*, TLcfDataBase&, int32_t& id, bool&) {
    id = 3;
    return true;
  };
  // A parallel trigger with switchUsed set enables the box, so its button can be clicked.
  database_.commonEvents.FindById(1)->trigger = commontrigger::kParallel;
  database_.commonEvents.FindById(1)->switchUsed = true;
  auto page = Open<TFormEDCommonEvent>();
  auto* box = Find<TDashBox>(*page, "DashBox1");
  EXPECT_EQ(box->Text(), QStringLiteral("0001:"));
  box->Button()->click();
  EXPECT_EQ(database_.commonEvents.FindById(1)->switchId, 3);
  EXPECT_EQ(box->Text(), QStringLiteral("0003:Door open"));
  EXPECT_EQ(modified_, 1);
  // An id past the three switches shows "?" in place of a name.
  EXPECT_EQ(SwitchReferenceText(database_, 9, CodePage::Cp932), QStringLiteral("0009:?"));
}

TEST_F(CommonEventPageTest, ScriptIsShownInTheScriptList) {
  TLcfEventScriptList& script = database_.commonEvents.FindById(2)->script;
  script = TLcfEventScriptList::WithEndLine();
  auto page = Open<TFormEDCommonEvent>();
  // Event 2 holds the script, so the page moves to it before the list is read.
  page->SelectNextRecord();
  auto* lines = Find<TScriptListBox>(*page, "ScriptList");
  ASSERT_EQ(lines->Count(), script.Count());
  EXPECT_EQ(lines->ItemText(lines->Count() - 1), QStringLiteral("@>"));
}

}  // namespace
}  // namespace tessaly
