// Helpers of the database editor tests: finding controls by object name and
// answering a modal dialog that a call opens.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tessaly::test {

template <class T>
T* Find(const QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Runs `answer` on the next modal dialog once it is shown (from inside its
// event loop), then lets `open` run and return.
inline void AnswerNextModal(const std::function<void(QWidget*)>& answer, const std::function<void()>& open) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    timer->stop();
    timer->deleteLater();
    answer(modal);
  });
  timer->start();
  open();
}

// Shows the widget and saves its picture as <name>.png in the folder named by
// TESSALY_SCREENSHOT_DIR (default: the temporary folder), for screenshot tests.
inline void ShootWidget(QWidget& widget, const char* name) {
  const QByteArray dir = qgetenv("TESSALY_SCREENSHOT_DIR");
  const QString folder = dir.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(dir);
  widget.show();
  QApplication::processEvents();
  EXPECT_TRUE(widget.grab().save(folder + QStringLiteral("/%1.png").arg(QString::fromLatin1(name))));
}

}  // namespace tessaly::test
