#include "saver/dialog/about_page.h"

#include "saver/dialog/layout.h"
#include "saver/texts.h"

namespace pgw {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* BoldLabel(const QString& caption, QWidget* parent, int left, int top) {
  auto* label = new QLabel(caption, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->move(PixelPoint(left, top));
  label->adjustSize();
  return label;
}

// A label that shows `caption` as a link in blue, underlined; a click, or Enter when it
// has the keyboard focus, opens `target`.
QLabel* LinkLabel(const QString& caption, std::string_view target, ShellOpen& shell,
                  QWidget* parent, int left, int top) {
  auto* label = new QLabel(parent);
  label->setText(QStringLiteral("<a href=\"link\" style=\"color:#0000ff\">%1</a>")
                     .arg(caption.toHtmlEscaped()));
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  label->setFocusPolicy(Qt::StrongFocus);
  label->setAccessibleName(caption);
  label->move(PixelPoint(left, top));
  label->adjustSize();
  const std::string address(target);
  QObject::connect(label, &QLabel::linkActivated, label,
                   [&shell, address] { shell.Open(address); });
  return label;
}

}  // namespace

AboutPage::AboutPage(ShellOpen& shell, UserDialogs& dialogs, QWidget* parent)
    : QGroupBox(QStringLiteral("About"), parent), shell_(shell), dialogs_(dialogs) {
  setFont(PageFont());
  Picture1 = new QFrame(this);
  Picture1->setFrameShape(QFrame::Panel);
  Picture1->setFrameShadow(QFrame::Sunken);
  Picture1->setGeometry(PixelRect({240, 360, 4335, 2055}));
  Label10 = BoldLabel(Text(texts::kProgramTitle), Picture1, 120, 45);
  Label11 = BoldLabel(QStringLiteral("Version 5"), Picture1, 120, 285);
  Label12 = BoldLabel(QStringLiteral("Made by the Pagewheel team"), Picture1, 120, 600);
  Label14 = LinkLabel(QStringLiteral("E-mail: ") + Text(texts::kContactAddress),
                      "mailto:" + std::string(texts::kContactAddress), shell, Picture1, 120, 960);
  Label15 = LinkLabel(Text(texts::kProductPage), texts::kHomePage, shell, Picture1, 120, 1320);
  Label16 = LinkLabel(Text(texts::kHomePage), texts::kHomePage, shell, Picture1, 120, 1665);

  Command10 = MakeButton(QStringLiteral("Home"), this, {4800, 360, 1335, 375});
  Label9 = new QLabel(QStringLiteral("Pagewheel on the web"), this);
  Label9->move(PixelPoint(4800, 840));
  Label9->adjustSize();
  Command11 = MakeButton(QStringLiteral("Update check"), this, {4800, 2040, 1335, 375});
  connect(Command10, &QPushButton::clicked, this,
          [this] { shell_.Open(std::string(texts::kHomePage)); });
  connect(Command11, &QPushButton::clicked, this, [this] { UpdateCheck(); });
}

void AboutPage::UpdateCheck() {
  dialogs_.Message(window(),
                   {std::string(texts::kUpdateCheckMessage), std::string(texts::kUpdateCheckTitle),
                    MessageButtons::OkCancel},
                   [this](MessageAnswer answer) {
                     if (answer == MessageAnswer::Ok) {
                       shell_.Open(std::string(texts::kUpdateCheckPage));
                     }
                   });
}

}  // namespace pgw
