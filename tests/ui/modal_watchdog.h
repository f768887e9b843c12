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
        ++closed_;
        modal->close();
      }
    });
    timer_.start();
  }
  // Call in cleanup: fails the test that let a modal window open.
  void Check() {
    QVERIFY2(closed_ == 0, "an unexpected modal window opened and was closed");
    closed_ = 0;
  }

 private:
  QTimer timer_;
  int closed_ = 0;
};
