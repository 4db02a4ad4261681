/*
 * Builds the vocabulary page: five tab sheets, each a column of group boxes, and in each box a
 * label and a length-limited edit for every term whose chunk ID falls in one of the box's ranges.
 * The terms come from VocabularyTerms() and are matched against the static TermGroups() table, and
 * each edit is filled from the vocabulary record in the project's code page. Each edit's
 * textEdited signal writes its single term back through TermEdited, which marks the page modified
 * only when the text could be stored.
 */
#include "editor/dbedit/ED_Vocabulary.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "core/database/LD_Vocabulary.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/FieldText.h"

namespace tessaly {

namespace {

// One group box of terms: the tab it goes on and the chunk-ID ranges whose terms it shows.
struct TermGroup {
  int page;  // 0..4
  const char* title;
  // The ranges only decide membership; inside a box the terms keep the order of VocabularyTerms().
  std::vector<std::pair<int, int>> chunks;  // inclusive ranges of chunk IDs
};

const char* const kPageCaptions[] = {"Battle Messages", "Shops", "Inns", "Commands", "Status and Saves"};

// Built once on the first call; the order of the entries is the order in which the boxes stack on
// each tab.
const std::vector<TermGroup>& TermGroups() {
  static const std::vector<TermGroup> groups = {
      {0, "Battle Messages 1", {{38, 38}, {2, 2}, {39, 39}, {4, 10}}},
      {0, "Battle Messages 4", {{36, 37}}},
      {1, "Shop message: Type A", {{41, 51}}},
      {1, "Shop message: Type B", {{54, 64}}},
      {2, "Inn message Type A", {{80, 84}}},
      {2, "Inn message Type B", {{85, 89}}},
      {2, "Shop Parameters", {{92, 95}}},
      {3, "Shop Message: Type C", {{67, 77}}},
      {3, "Event Command", {{101, 122}}},
      {4, "Stats and Equipment Vocab", {{123, 140}}},
      {4, "Save/Load/End game", {{146, 153}}},
  };
  return groups;
}

// With more than 11 terms a box adds another label and edit column pair; for example, entry 13
// goes to row 13 % 11 = 2 and to label column (13 / 11) * 2 = 2.
constexpr int kRowsPerColumn = 11;

}  // namespace

TFormEDVocabulary::TFormEDVocabulary(TDataBaseContext& context, int tab, QWidget* owner)
    : TFormDataBaseBase(context, owner) {
  (void)tab;
  setObjectName(QStringLiteral("FormEDVocabulary"));
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("PageControl1"));
  std::vector<QVBoxLayout*> pageColumns;
  // One sheet and one vertical layout per caption, so pageColumns[n] is the column for group.page
  // n.
  for (int page = 0; page < static_cast<int>(std::size(kPageCaptions)); ++page) {
    auto* sheet = new QWidget(pages_);
    sheet->setObjectName(QStringLiteral("FormEDVocabPage%1").arg(page + 1));
    pageColumns.push_back(new QVBoxLayout(sheet));
    pages_->addTab(sheet, QString::fromLatin1(kPageCaptions[page]));
  }
  TLcfVocabulary& vocabulary = context_.database.vocabulary;
  for (const TermGroup& group : TermGroups()) {
    auto* box = new QGroupBox(QString::fromLatin1(group.title));
    auto* grid = new QGridLayout(box);
    int entry = 0;
    for (const VocabularyTerm& term : VocabularyTerms()) {
      bool inGroup = false;
      for (auto [first, last] : group.chunks)
        inGroup = inGroup || (term.chunkId >= first && term.chunkId <= last);
      // A term with maxLength 0 gets no edit and does not advance entry, so it leaves no empty
      // row.
      if (!inGroup || term.maxLength == 0) continue;
      auto* edit = new TOverEdit(box);
      edit->setObjectName(QStringLiteral("Term%1").arg(term.chunkId));
      edit->setMaxLength(term.maxLength);
      edit->SetText(ProjectText(vocabulary.Text(term.chunkId), context_.codePage));
      auto* label = new QLabel(QString::fromLatin1(term.caption), box);
      label->setBuddy(edit);
      const int column = (entry / kRowsPerColumn) * 2;
      grid->addWidget(label, entry % kRowsPerColumn, column);
      grid->addWidget(edit, entry % kRowsPerColumn, column + 1);
      grid->setColumnStretch(column + 1, 1);
      // The lambda takes copies of these values rather than the loop's reference to the term.
      const int chunkId = term.chunkId;
      const int maxLength = term.maxLength;
      connect(edit, &QLineEdit::textEdited, this,
              [this, chunkId, edit, maxLength] { TermEdited(chunkId, edit, maxLength); });
      ++entry;
    }
    // group.page indexes pageColumns directly and must stay within 0..4.
    pageColumns[static_cast<size_t>(group.page)]->addWidget(box);
  }
  // The stretch keeps the boxes packed at the top of each sheet.
  for (QVBoxLayout* column : pageColumns) column->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages_);
}

void TFormEDVocabulary::TermEdited(int chunkId, QLineEdit* edit, int maxLength) {
  // The record's field is written by reference; StoreEditedText may cut or restore the edit's
  // text, and on failure the field keeps its old bytes and DoModified is not called.
  ByteString& text = context_.database.vocabulary.Text(chunkId);
  if (!StoreEditedText(context_.prompter, edit, text, static_cast<size_t>(maxLength), context_.codePage))
    return;
  DoModified();
}

TFormDataBaseBase* CreateVocabularyPage(TDataBaseContext& context, int tab, QWidget* owner) {
  return new TFormEDVocabulary(context, tab, owner);
}

}  // namespace tessaly
