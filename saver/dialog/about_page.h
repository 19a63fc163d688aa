// The settings window's About page: the product, its maker and the ways to reach them.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "saver/utilities/shell_open.h"
#include "saver/utilities/user_dialogs.h"

namespace pgw {

class AboutPage : public QGroupBox {
 public:
  AboutPage(ShellOpen& shell, UserDialogs& dialogs, QWidget* parent);

 private:
  void UpdateCheck();

  QFrame* Picture1;        // holds the labels
  QLabel* Label10;         // product name
  QLabel* Label11;         // version
  QLabel* Label12;         // maker
  QLabel* Label14;         // e-mail link
  QLabel* Label15;         // product page link
  QLabel* Label16;         // home page link
  QPushButton* Command10;  // "Home"
  QLabel* Label9;
  QPushButton* Command11;  // "Update check"

  ShellOpen& shell_;
  UserDialogs& dialogs_;
};

}  // namespace pgw
