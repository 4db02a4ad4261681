// "Terms": the vocabulary page of the database window, five sub-pages of
// length-limited texts. Every change writes its term at once.
#pragma once

#include <QTabWidget>

#include "editor/dbedit/DataBaseBase.h"

namespace tessaly {

class TFormEDVocabulary : public TFormDataBaseBase {
  Q_OBJECT

 public:
  TFormEDVocabulary(TDataBaseContext& context, int tab, QWidget* owner);

  QTabWidget* SubPages() const { return pages_; }
  // The edit of the term stored under `chunkId` is named "Term<chunkId>".
  void TermEdited(int chunkId, QLineEdit* edit, int maxLength);

 private:
  QTabWidget* pages_;
};

TFormDataBaseBase* CreateVocabularyPage(TDataBaseContext& context, int tab, QWidget* owner);

}  // namespace tessaly
