// The database window's tab bar wraps its tabs onto rows: every tab stays
// visible and clickable whatever the window's width.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "AnimationDriving.h"
#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "editor/dbedit/DataBaseForm.h"
#include "editor/dbedit/MultiLineTabBar.h"

namespace tessaly {
namespace {

// Every tab lies inside the bar, no two overlap, and with several rows each
// row reaches from the left edge to the right one.
void ExpectTiled(const TMultiLineTabBar& bar) {
  for (int i = 0; i < bar.count(); ++i) {
    const QRect tab = bar.TabRectOf(i);
    EXPECT_TRUE(bar.rect().contains(tab)) << i;
    for (int j = i + 1; j < bar.count(); ++j) EXPECT_FALSE(tab.intersects(bar.TabRectOf(j))) << i << "," << j;
    const bool rowEnd = i + 1 == bar.count() || bar.TabRectOf(i + 1).top() != tab.top();
    if (rowEnd && bar.RowCount() > 1) {
      EXPECT_EQ(tab.right(), bar.width() - 1) << i;
    }
  }
}

TEST(MultiLineTabBar, WrapsOntoRowsThatFillTheWidthAndClicksFollowTheRows) {
  TMultiLineTabBar bar;
  for (int i = 0; i < 12; ++i)
    bar.addTab(QStringLiteral("Tab %1").arg(i + 1, 2, 10, QLatin1Char('0')));  // equal widths
  bar.setTabEnabled(11, false);
  bar.resize(100000, 40);  // one row: the tabs at their natural widths
  ASSERT_EQ(bar.RowCount(), 1);
  const int wide = bar.TabRectOf(bar.count() - 1).right() + 1;
  const int row = bar.TabRectOf(0).height();
  const int first = bar.TabRectOf(0).width();
  const struct { int width, rows; } cases[] = {{wide, 1}, {wide / 2 + 1, 2}, {wide / 3 + 1, 3}, {first, 12}};
  for (const auto& c : cases) {
    bar.resize(c.width, bar.heightForWidth(c.width));
    EXPECT_EQ(bar.RowCount(), c.rows) << c.width;
    EXPECT_EQ(bar.heightForWidth(c.width), c.rows * row) << c.width;
    ExpectTiled(bar);
  }

  bar.resize(wide / 3 + 1, bar.heightForWidth(wide / 3 + 1));
  bar.show();
  for (int tab : {9, 11, 4}) {
    test::Mouse(&bar, QEvent::MouseButtonPress, bar.TabRectOf(tab).center(), Qt::LeftButton, Qt::LeftButton);
    test::Mouse(&bar, QEvent::MouseButtonRelease, bar.TabRectOf(tab).center(), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(bar.currentIndex(), tab == 11 ? 9 : tab) << tab;  // 11 is disabled
  }
}

class DataBaseWindowTabsTest : public test::DbEditProject {};

TEST_F(DataBaseWindowTabsTest, EveryTabOfTheWindowIsShownWithoutScrolling) {
  TFormDataBase window(context_);
  window.show();
  QApplication::processEvents();
  auto* bar = dynamic_cast<TMultiLineTabBar*>(window.TabControl());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->count(), 17);
  EXPECT_GE(bar->height(), bar->heightForWidth(bar->width()));
  ExpectTiled(*bar);
  window.resize(700, window.height());
  QApplication::processEvents();
  EXPECT_GE(bar->height(), bar->heightForWidth(bar->width()));
  ExpectTiled(*bar);
}

}  // namespace
}  // namespace tessaly
