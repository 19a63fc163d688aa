#include "saver/utilities/user_dialogs.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <utility>

#include "saver/utilities/color_ref.h"
#include "saver/utilities/local_text.h"

namespace pgw {
namespace {

// Shows `dialog` modal and returns at once: over its owner's window when it has one, over
// the whole program when not. The dialog deletes itself once it has been answered.
void OpenModal(QDialog* dialog, QWidget* owner) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (owner != nullptr) {
    dialog->open();
  } else {
    // open() makes a dialog modal to its parent only, and without a parent that would
    // block nothing.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
  }
}

// The boxes asked for with the error icon carry it, questions the question mark; the others
// show no icon.
QMessageBox::Icon IconFor(const MessageRequest& request) {
  if (request.errorIcon) return QMessageBox::Critical;
  if (request.buttons == MessageButtons::YesNo) return QMessageBox::Question;
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsFor(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return QMessageBox::Ok;
    case MessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
  }
  return QMessageBox::Ok;
}

// The button that Esc and the close box stand for.
QMessageBox::StandardButton EscapeFor(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return QMessageBox::Ok;
    case MessageButtons::OkCancel:
      return QMessageBox::Cancel;
    case MessageButtons::YesNo:
      return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

MessageAnswer AnswerFor(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      return MessageAnswer::Ok;
  }
}

}  // namespace

void QtUserDialogs::Message(QWidget* owner, const MessageRequest& request,
                            std::function<void(MessageAnswer)> answered) {
  auto* box = new QMessageBox(owner);
  box->setWindowTitle(LocalText(request.title));
  box->setTextFormat(Qt::PlainText);
  box->setText(LocalText(request.text));
  box->setIcon(IconFor(request));
  box->setStandardButtons(ButtonsFor(request.buttons));
  const QMessageBox::StandardButton escape = EscapeFor(request.buttons);
  box->setEscapeButton(escape);
  // The close box finishes the dialog before the box records a button, so a finish
  // without a clicked button is the escape button's answer.
  QObject::connect(
      box, &QDialog::finished, box, [box, escape, answered = std::move(answered)](int) {
        QAbstractButton* clicked = box->clickedButton();
        answered(AnswerFor(clicked != nullptr ? box->standardButton(clicked) : escape));
      });
  OpenModal(box, owner);
}

void QtUserDialogs::OpenFile(QWidget* owner, const OpenFileRequest& request,
                             std::function<void(std::vector<std::string>)> chosen) {
  auto* dialog = new QFileDialog(owner);
  // Qt's own dialog rather than the desktop's, so it behaves the same on every desktop.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setFileMode(request.several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  if (!request.title.empty()) dialog->setWindowTitle(LocalText(request.title));
  if (!request.filter.empty()) {
    dialog->setNameFilters(LocalText(request.filter).split(QStringLiteral(";;")));
  }
  // A full path opens the dialog in its folder with its name in the name box.
  if (!request.startName.empty()) dialog->selectFile(LocalText(request.startName));
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [dialog, chosen = std::move(chosen)](int result) {
                     std::vector<std::string> paths;
                     if (result == QDialog::Accepted) {
                       for (const QString& file : dialog->selectedFiles()) {
                         paths.push_back(LocalBytes(file));
                       }
                     }
                     chosen(std::move(paths));
                   });
  OpenModal(dialog, owner);
}

void QtUserDialogs::ChooseColor(QWidget* owner, const std::string& title, std::uint32_t initial,
                                std::function<void(std::optional<std::uint32_t>)> chosen) {
  auto* dialog = new QColorDialog(FromColorRef(initial), owner);
  dialog->setOption(QColorDialog::DontUseNativeDialog);
  if (!title.empty()) dialog->setWindowTitle(LocalText(title));
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [dialog, chosen = std::move(chosen)](int result) {
                     if (result == QDialog::Accepted) {
                       chosen(ToColorRef(dialog->selectedColor()));
                     } else {
                       chosen(std::nullopt);
                     }
                   });
  OpenModal(dialog, owner);
}

void QtUserDialogs::ChooseFolder(std::function<void(std::optional<std::string>)> chosen) {
  auto* dialog = new QFileDialog();
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  dialog->setFileMode(QFileDialog::Directory);
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [dialog, chosen = std::move(chosen)](int result) {
                     const QStringList folders = dialog->selectedFiles();
                     if (result == QDialog::Accepted && !folders.isEmpty()) {
                       chosen(LocalBytes(folders.first()));
                     } else {
                       chosen(std::nullopt);
                     }
                   });
  dialog->show();
}

}  // namespace pgw
