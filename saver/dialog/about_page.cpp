/*
 * Builds the settings window's About page from Qt widgets placed in twips. The product name,
 * version and maker sit in bold labels inside a sunken frame, together with three link labels.
 * Beside the frame are a caption and two buttons. Every link and the Home button open their target
 * through the shared ShellOpen. The update check first asks through UserDialogs and opens its page
 * only on Ok.
 */
#include "saver/dialog/about_page.h"

#include "saver/texts.h"
#include "saver/utilities/twips_layout.h"
#include "saver/version.h"

namespace pgw {
namespace {

QString Text(std::string_view text) {
  // The size is passed along with the pointer because a string_view need not end in a null
  // character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* BoldLabel(const QString& caption, const char* name, QWidget* parent, int left, int top) {
  auto* label = new QLabel(caption, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  // The bold font is set before placing, so any sizing done on placement measures the bold text.
  return PlaceAutoSized(label, name, left, top);
}

// A label that shows `caption` as a link in blue, underlined; a click, or Enter when it
// has the keyboard focus, opens `target`.
QLabel* LinkLabel(const QString& caption, std::string_view target, ShellOpen& shell,
                  const char* name, QWidget* parent, int left, int top) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  // The caption is HTML-escaped so characters such as < or & show as text. The href value is never
  // read: the slot ignores it and opens `address`.
  label->setText(QStringLiteral("<a href=\"link\" style=\"color:#0000ff\">%1</a>")
                     .arg(caption.toHtmlEscaped()));
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // StrongFocus lets Tab reach the label, so Enter can activate the link without a mouse.
  label->setFocusPolicy(Qt::StrongFocus);
  label->setAccessibleName(caption);
  label->move(PixelPoint(left, top));
  label->adjustSize();
  // The target is copied into a string that the lambda owns, so it outlives the view. `shell` is
  // captured by reference and must outlive the label.
  const std::string address(target);
  QObject::connect(label, &QLabel::linkActivated, label,
                   [&shell, address] { shell.Open(address); });
  return label;
}

}  // namespace

AboutPage::AboutPage(ShellOpen& shell, UserDialogs& dialogs, QWidget* parent)
    : QGroupBox(QStringLiteral("About"), parent), shell_(shell), dialogs_(dialogs) {
  setObjectName(QStringLiteral("Frame9"));
  setFont(PageFont());
  Picture1 = Place(new QFrame(this), "Picture1", {240, 360, 4335, 2055});
  Picture1->setFrameShape(QFrame::Panel);
  Picture1->setFrameShadow(QFrame::Sunken);
  Label10 = BoldLabel(Text(texts::kProgramTitle), "Label10", Picture1, 120, 45);
  Label11 = BoldLabel(QStringLiteral("Version ") + Text(kVersion), "Label11", Picture1, 120, 285);
  Label12 = BoldLabel(QStringLiteral("Made by the Pagewheel team"), "Label12", Picture1, 120, 600);
  Label14 = LinkLabel(QStringLiteral("E-mail: ") + Text(texts::kContactAddress),
                      "mailto:" + std::string(texts::kContactAddress), shell, "Label14", Picture1,
                      120, 960);
  Label15 =
      LinkLabel(Text(texts::kProductPage), texts::kHomePage, shell, "Label15", Picture1, 120, 1320);
  Label16 =
      LinkLabel(Text(texts::kHomePage), texts::kHomePage, shell, "Label16", Picture1, 120, 1665);

  Command10 =
      Place(new QPushButton(QStringLiteral("Home"), this), "Command10", {4800, 360, 1335, 375});
  Label9 =
      PlaceAutoSized(new QLabel(QStringLiteral("Pagewheel on the web"), this), "Label9", 4800, 840);
  Command11 = Place(new QPushButton(QStringLiteral("Update check"), this), "Command11",
                    {4800, 2040, 1335, 375});
  connect(Command10, &QPushButton::clicked, this,
          [this] { shell_.Open(std::string(texts::kHomePage)); });
  connect(Command11, &QPushButton::clicked, this, [this] { UpdateCheck(); });
}

void AboutPage::UpdateCheck() {
  // With OkCancel buttons, only Ok opens the update page; Cancel or closing the box does nothing.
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
