// Driving page controls as a user does, and the binding check every page test
// runs: each control writes its own field and marks the page modified, and
// showing records again marks nothing.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/EditorControls.h"

namespace tessaly::test {

inline void TypeText(QWidget* control, const QString& text) {
  auto* edit = static_cast<QLineEdit*>(control);
  edit->setText(text);
  emit edit->textEdited(edit->text());
}
inline void Choose(QWidget* control, int line) {
  auto* combo = static_cast<QComboBox*>(control);
  combo->setCurrentIndex(line);
  emit combo->activated(line);
}
inline void Dial(QWidget* control, int value) {
  static_cast<TDialEdit*>(control)->SetValue(value);
}
inline void Toggle(QWidget* control) {
  static_cast<QCheckBox*>(control)->click();
}
// Clicks a dash box's button and, in the list picker it opens ("ListBox1"),
// selects `line` and closes with OK, or with Cancel when `ok` is false.
inline void PickLine(QWidget* control, int line, bool ok = true) {
  AnswerNextModal(
      [line, ok](QWidget* modal) {
        modal->findChild<QListWidget*>(QStringLiteral("ListBox1"))->setCurrentRow(line);
        auto* dialog = static_cast<QDialog*>(modal);
        ok ? dialog->accept() : dialog->reject();
      },
      [control] { static_cast<TDashBox*>(control)->Button()->click(); });
}

template <class Record>
struct FieldCase {
  const char* control;
  std::function<void(QWidget*)> set;
  std::function<bool(const Record&)> stored;
};

class PageFixture : public DbEditProject {
 protected:
  template <class Page>
  std::unique_ptr<Page> Open() {
    auto page = std::make_unique<Page>(context_, 0, nullptr);
    page->OnModified = [this] { ++modified_; };
    page->show();
    return page;
  }

  template <class Record>
  void CheckFields(TFormDataListPage& page, const std::vector<FieldCase<Record>>& cases) {
    const auto& record = static_cast<const Record&>(*page.CurrentRecord());
    for (const auto& c : cases) {
      const int before = modified_;
      c.set(Find<QWidget>(page, c.control));
      EXPECT_TRUE(c.stored(record)) << c.control;
      EXPECT_GT(modified_, before) << c.control;
    }
    const int before = modified_;
    page.SelectNextRecord();
    page.SelectPrevRecord();
    EXPECT_EQ(modified_, before);
    EXPECT_EQ(page.CurrentRecord(), &record);
  }

  int modified_ = 0;
};

}  // namespace tessaly::test
