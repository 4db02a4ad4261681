// Edit boxes of texts the files store: their limit is counted in bytes of the
// project's code page, and a double-byte character is never split.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

#include "editor/app/DialogParts.h"

namespace tessaly {
namespace {

// Types `text` one character (or surrogate pair) at a time, as a keyboard would.
void Type(QLineEdit& edit, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, length));
    QApplication::sendEvent(&edit, &key);
    i += length - 1;
  }
}

TEST(ByteLimitedEdit, TypingAndPastingStopAtTheByteLimitOnAWholeCharacter) {
  const QString kana = QString::fromUtf8("\xE3\x81\x82");  // one CP932 character of two bytes
  const struct {
    const char* name;
    CodePage codePage;
    int maxBytes;
    QString typed;
    QString expected;
  } cases[] = {
      {"24 double-byte characters into 24 bytes", CodePage::Cp932, 24, kana.repeated(24), kana.repeated(12)},
      {"ASCII fills every byte", CodePage::Cp932, 24, QString(30, QLatin1Char('a')),
       QString(24, QLatin1Char('a'))},
      {"a double-byte character that would end past the limit is left out", CodePage::Cp932, 5,
       QStringLiteral("abc") + kana + kana, QStringLiteral("abc") + kana},
      {"one byte per character in Windows-1252", CodePage::Windows1252, 4,
       QString::fromUtf8("\xC3\xA9").repeated(6), QString::fromUtf8("\xC3\xA9").repeated(4)},
  };
  for (const auto& c : cases) {
    std::unique_ptr<QLineEdit> typed(NamedTextEdit(QStringLiteral("EditName"), c.maxBytes, c.codePage));
    Type(*typed, c.typed);
    EXPECT_EQ(typed->text(), c.expected) << c.name;

    std::unique_ptr<QLineEdit> pasted(NamedTextEdit(QStringLiteral("EditName"), c.maxBytes, c.codePage));
    pasted->insert(c.typed);
    EXPECT_EQ(pasted->text(), c.expected) << c.name << " (pasted)";
    EXPECT_EQ(EncodedLength(pasted->text().toStdU16String(), c.codePage),
              EncodedLength(c.expected.toStdU16String(), c.codePage));
  }
}

}  // namespace
}  // namespace tessaly
