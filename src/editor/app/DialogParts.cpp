/*
 * Builds named Qt widgets for dialogs and caps line edits by encoded byte length. NamedTextEdit
 * combines NamedEdit with LimitTextBytes, which sets a character cap and installs
 * TByteLengthValidator. That validator and FitTextBytes both measure text with EncodedLength and
 * cut it to the unit count that FitTextToBytes returns. The free functions create widgets without
 * a parent; the layout or group they are added to takes ownership.
 */
#include "editor/app/DialogParts.h"

#include <algorithm>

#include <QBoxLayout>
#include <QDialog>
#include <QValidator>
#include <algorithm>

#include "editor/app/RuntimeData.h"

namespace tessaly {

QGroupBox* GroupBoxWith(const QString& title, QWidget* control) {
  auto* group = new QGroupBox(title);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(control);
  return group;
}

QLineEdit* NamedEdit(const QString& objectName, int maxLength) {
  auto* edit = new QLineEdit;
  edit->setObjectName(objectName);
  edit->setMaxLength(maxLength);
  return edit;
}

namespace {

// Keeps a text within a byte length of a code page: input that would be longer
// is cut to its longest prefix of whole characters that fits.
class TByteLengthValidator : public QValidator {
 public:
  // A negative maxBytes is stored as 0, so such an edit keeps only what fits in zero bytes.
  TByteLengthValidator(int maxBytes, CodePage codePage, QObject* parent)
      : QValidator(parent), maxBytes_(static_cast<size_t>(std::max(maxBytes, 0))), codePage_(codePage) {}

  // Never answers Invalid: it rewrites the input in place, so an over-long paste is shortened
  // rather than rejected, and the cursor is pulled back when the cut removed text up to it.
  State validate(QString& input, int& pos) const override {
    input = FitTextBytes(input, static_cast<int>(maxBytes_), codePage_);
    pos = std::min(pos, static_cast<int>(input.size()));
    return Acceptable;
  }

 private:
  size_t maxBytes_;
  CodePage codePage_;
};

}  // namespace

// Reads the QString's UTF-16 units directly. Example: with maxBytes 3, a text whose characters
// take 1, 2 and 1 bytes (4 in all) is cut after its second character, because the third would make
// 4.
QString FitTextBytes(const QString& text, int maxBytes, CodePage codePage) {
  const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()),
                                  static_cast<size_t>(text.size()));
  const size_t limit = static_cast<size_t>(std::max(maxBytes, 0));
  // Text that already fits is returned unchanged, skipping the prefix search.
  if (EncodedLength(units, codePage) <= limit) return text;
  return text.left(static_cast<qsizetype>(FitTextToBytes(units, limit, codePage)));
}

void LimitTextBytes(QLineEdit* edit, int maxBytes, CodePage codePage) {
  // Every character takes at least one byte, so the byte limit bounds the length too.
  edit->setMaxLength(std::max(maxBytes, 1));
  // The edit becomes the validator's parent, so the validator is deleted with it.
  edit->setValidator(new TByteLengthValidator(maxBytes, codePage, edit));
}

QLineEdit* NamedTextEdit(const QString& objectName, int maxBytes, CodePage codePage) {
  // The byte limit serves as the first character cap; LimitTextBytes then sets it to max(maxBytes,
  // 1).
  QLineEdit* edit = NamedEdit(objectName, maxBytes);
  LimitTextBytes(edit, maxBytes, codePage);
  return edit;
}

QPushButton* NamedButton(const QString& objectName, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(objectName);
  // With autoDefault off, a focused button does not take over Enter; only a button given
  // setDefault does.
  button->setAutoDefault(false);
  return button;
}

QSpinBox* NamedSpin(const QString& name, int minimum, int maximum, int value) {
  auto* spin = new QSpinBox;
  spin->setObjectName(name);
  spin->setRange(minimum, maximum);
  spin->setValue(std::clamp(value, minimum, maximum));
  return spin;
}

QCheckBox* NamedCheck(const QString& name, const QString& caption, bool checked) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(name);
  box->setChecked(checked);
  return box;
}

QComboBox* NamedCombo(const QString& name, const QStringList& items, int index) {
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  combo->addItems(items);
  // For an empty list the upper bound stays 0, so std::clamp never gets an inverted range.
  combo->setCurrentIndex(std::clamp(index, 0, std::max<int>(0, items.size() - 1)));
  return combo;
}

QPushButton* AddOkCancelRow(QDialog* dialog, QBoxLayout* layout, const QString& okCaption) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  QPushButton* ok = NamedButton(QStringLiteral("ButtonOk"), okCaption);
  ok->setDefault(true);
  QPushButton* cancel = NamedButton(QStringLiteral("ButtonCancel"), QStringLiteral("Cancel"));
  // Only Cancel is wired here; the caller connects the returned OK button.
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  return ok;
}

TBasePathBox::TBasePathBox(QWidget* parent) : QPushButton(parent) {
  setObjectName(QStringLiteral("DashBoxBasePath"));
  setAutoDefault(false);
  setStyleSheet(QStringLiteral("text-align: left; padding: 2px 4px;"));
}

void TBasePathBox::SetFolder(const std::filesystem::path& folder) {
  // The tooltip repeats the full path, which may not fit on the button.
  setText(PathText(folder));
  setToolTip(text());
}

}  // namespace tessaly
