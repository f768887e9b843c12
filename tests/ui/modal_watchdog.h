#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>

// Closes any modal window that opens during a window test and records it, so that a test can
// never hang on a box nobody answers; the tests replace the error box, so none should open.
class ModalWatchdog : public QObject {
 public:
  ModalWatchdog() {
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal->objectName() == allowed_) return;
        ++closed_;
        modal->close();
      }
    });
    timer_.start();
  }
  // A modal window of this name is the test's own to answer.
  void Allow(const QString& name) { allowed_ = name; }
  // Call in cleanup: fails the test that let a modal window open.
  void Check() {
    const int closed = closed_;
    closed_ = 0;  // one test's box is not the next test's failure
    QVERIFY2(closed == 0, "an unexpected modal window opened and was closed");
  }

 private:
  QTimer timer_;
  int closed_ = 0;
  QString allowed_;
};
