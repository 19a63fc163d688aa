/*
 * Builds the entries page: a list of local files and web addresses, with buttons to add, remove
 * and import. Every entry enters through AddEntry, which turns away any entry holding a line break
 * and any entry once the list holds kPageSlots. Each item shows LocalText but keeps its raw bytes,
 * which Entries and Read give back. AddFile runs the shared file dialog and passes its choice to
 * AddFiles. Add Url opens Frame11, a panel laid over the page, and its Add button, or Enter in its
 * box, sends the typed address to AddEntry.
 */
#include "saver/dialog/files_page.h"

#include <QKeyEvent>

#include "saver/settings/line_break.h"
#include "saver/show/picture_page.h"
#include "saver/texts.h"
#include "saver/utilities/local_text.h"
#include "saver/utilities/twips_layout.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {
namespace {

// Put in the address box on opening; AddAddress ignores it when left untouched.
constexpr std::string_view kAddressPrefill = "http://www.";
constexpr std::string_view kPagePatterns = "*.htm;*.html";

// Every kind of file the show shows, first together, then each alone, then any file.
std::string FileChoices() {
  // Caption and pattern pairs separated by "|". The first pair joins the page patterns with
  // PicturePatterns(), so "All pictures and pages" matches both kinds of file.
  return "All pictures and pages|" + std::string(kPagePatterns) + ";" + PicturePatterns() +
         "|HTM, HTML|" + std::string(kPagePatterns) + "|" + std::string(kPictureChoices) +
         "|All files|*";
}

QPushButton* BoldButton(const QString& caption, const char* name, QWidget* parent,
                        TwipsRect twips) {
  QPushButton* button = Place(new QPushButton(caption, parent), name, twips);
  QFont font = button->font();
  // Only the three adding buttons are made bold.
  font.setBold(true);
  button->setFont(font);
  return button;
}

}  // namespace

FilesPage::FilesPage(SaverSettings& settings, CommonDialog& cdlg1, UserDialogs& dialogs,
                     QWidget* parent)
    : QGroupBox(QStringLiteral("Select local web pages or Internet locations"), parent),
      settings_(settings),
      cdlg1_(cdlg1),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("Frame1"));
  setFont(PageFont());
  Command1 = BoldButton(QStringLiteral("Add file..."), "Command1", this, {120, 480, 1335, 375});
  Command18 = BoldButton(QStringLiteral("Add Url..."), "Command18", this, {1560, 480, 1335, 375});
  Command9 = BoldButton(QStringLiteral("Import tool"), "Command9", this, {3000, 480, 1335, 375});
  Command9->setToolTip(QStringLiteral("Import entire web sites from local disk"));
  Command2 =
      Place(new QPushButton(QStringLiteral("Remove..."), this), "Command2", {120, 960, 1335, 375});
  Command3 = Place(new QPushButton(QStringLiteral("Remove all..."), this), "Command3",
                   {1560, 960, 1335, 375});
  Check4 = Place(new QCheckBox(QStringLiteral("Work offline (read from saved copies)"), this),
                 "Check4", {3000, 1080, 4455, 255});

  List1 = Place(new QListWidget(this), "List1", {120, 1440, 7335, 3570});
  List1->setAccessibleName(QStringLiteral("Entries"));
  QPalette white = List1->palette();
  white.setColor(QPalette::Base, Qt::white);
  List1->setPalette(white);
  // A full list is long: items of one height let it lay out without measuring each one.
  List1->setUniformItemSizes(true);

  // Frame11 covers the buttons and the list, and it is filled so that nothing under it shows
  // through. Being created after them keeps it on top.
  Frame11 = Place(new QFrame(this), "Frame11", {120, 360, 7335, 5055});
  Frame11->setAutoFillBackground(true);
  Label21 = new QLabel(QStringLiteral("Location of remote Web document/Site/Picture"), Frame11);
  Label21->setObjectName(QStringLiteral("Label21"));
  Label21->move(PixelPoint(240, 360));
  Text3 = Place(new QLineEdit(Frame11), "Text3", {240, 720, 6255, 375});
  Text3->setAccessibleName(Label21->text());
  Label21->setBuddy(Text3);
  // Lets eventFilter turn Enter and Escape in the box into Add and Cancel.
  Text3->installEventFilter(this);
  Command19 =
      Place(new QPushButton(QStringLiteral("Add"), Frame11), "Command19", {3360, 1200, 1455, 375});
  Command20 = Place(new QPushButton(QStringLiteral("Cancel"), Frame11), "Command20",
                    {5040, 1200, 1455, 375});
  Frame19 =
      Place(new QGroupBox(QStringLiteral("Example"), Frame11), "Frame19", {240, 1800, 6135, 1455});
  const char* examples[] = {"http://www.example.com/", "http://www.example.com/news/today.htm",
                            "http://www.example.com/pictures/sunset.jpg"};
  for (int i = 0; i < 3; ++i) {
    auto* example = new QLabel(QString::fromLatin1(examples[i]), Frame19);
    QFont font = example->font();
    font.setUnderline(true);
    example->setFont(font);
    SetTextColour(*example, Qt::black);
    // The examples stand 330 twips apart: 360, 690 and 1020.
    example->move(PixelPoint(240, 360 + i * 330));
  }
  // The panel stays hidden until Add Url opens it.
  Frame11->hide();

  connect(Command1, &QPushButton::clicked, this, [this] { AddFile(); });
  connect(Command18, &QPushButton::clicked, this, [this] { OpenAddressPanel(); });
  connect(Command9, &QPushButton::clicked, this, [this] {
    // ImportToolClick may be unset, and then the button does nothing.
    if (ImportToolClick) ImportToolClick();
  });
  connect(Command19, &QPushButton::clicked, this, [this] { AddAddress(); });
  connect(Command20, &QPushButton::clicked, Frame11, &QWidget::hide);
  connect(Command2, &QPushButton::clicked, this, [this] { RemoveSelected(); });
  connect(Command3, &QPushButton::clicked, this, [this] { RemoveAll(); });
}

void FilesPage::LoadEntries(const SaverSettings& settings) {
  for (const std::string& page : settings.Pages) {
    // Empty slots, such as those RemoveAll clears, are skipped.
    if (!page.empty()) AddEntry(page);
  }
  if (settings.EntriesNotKept > 0) {
    // A one-time notice; the answer is ignored.
    dialogs_.Message(
        window(),
        {std::string(texts::kEntriesNotKeptMessageStart) + std::to_string(settings.EntriesNotKept) +
             std::string(texts::kEntriesNotKeptMessageEnd),
         std::string(texts::kProgramTitle), MessageButtons::Ok},
        [](MessageAnswer) {});
  }
}

void FilesPage::Load(const SaverSettings& settings) {
  Check4->setChecked(settings.WorkOffline);
}

void FilesPage::Read(SettingsForm& form) const {
  form.entries = Entries();
  form.workOffline = Check4->isChecked();
}

bool FilesPage::AddEntry(const std::string& entry) {
  // A line break would end the entry's line in the settings file, and what follows would
  // be read as sections and keys of their own.
  if (HoldsLineBreak(entry)) {
    // The single entry is passed as a span of one, the form the message helper takes.
    dialogs_.Message(window(),
                     {LeftOutForLineBreaksMessage(std::span(&entry, 1)),
                      std::string(texts::kErrorTitle), MessageButtons::Ok},
                     [](MessageAnswer) {});
    return false;
  }
  if (List1->count() >= kPageSlots) {
    dialogs_.Message(
        window(),
        {std::string(texts::kListFullMessage), std::string(texts::kErrorTitle), MessageButtons::Ok},
        [](MessageAnswer) {});
    return false;
  }
  // Copies the exact bytes, including any that LocalText could not show.
  const QByteArray bytes(entry.data(), static_cast<qsizetype>(entry.size()));
  auto* item = new QListWidgetItem(LocalText(entry));
  // The bytes themselves are what the settings file gets back, so that no name is
  // changed by a round trip through the list's text.
  item->setData(Qt::UserRole, bytes);
  List1->addItem(item);
  return true;
}

std::vector<std::string> FilesPage::Entries() const {
  std::vector<std::string> entries;
  // Entries come back in list order, which is the order the show takes them.
  entries.reserve(static_cast<std::size_t>(List1->count()));
  for (int i = 0; i < List1->count(); ++i) {
    entries.push_back(List1->item(i)->data(Qt::UserRole).toByteArray().toStdString());
  }
  return entries;
}

void FilesPage::AddFile() {
  cdlg1_.Filter = FileChoices();
  cdlg1_.DialogTitle = "Choose HTM or picture files...";
  // A cancel calls back with false, and nothing is added.
  cdlg1_.CancelError = true;
  cdlg1_.MultiSelect = true;
  cdlg1_.ShowOpen([this](bool ok) {
    if (ok) AddFiles(cdlg1_.FileNames);
  });
}

void FilesPage::AddFiles(const std::vector<std::string>& files) {
  // Names the settings file cannot keep, and those the full list has no room for, are
  // told once, together, after the others are in.
  std::vector<std::string> withLineBreaks, noRoom;
  for (const std::string& file : files) {
    // A line break is checked before room, so such a name is reported as a line-break name even
    // when the list is full.
    if (HoldsLineBreak(file)) {
      withLineBreaks.push_back(file);
    } else if (List1->count() >= kPageSlots) {
      noRoom.push_back(file);
    } else {
      AddEntry(file);
    }
  }
  // At most two messages follow, one for each kind of name left out.
  if (!withLineBreaks.empty()) {
    dialogs_.Message(window(),
                     {LeftOutForLineBreaksMessage(withLineBreaks), std::string(texts::kErrorTitle),
                      MessageButtons::Ok},
                     [](MessageAnswer) {});
  }
  if (!noRoom.empty()) {
    dialogs_.Message(window(),
                     {NamesLeftOutMessage(texts::kListFullLeftOutMessage, noRoom),
                      std::string(texts::kErrorTitle), MessageButtons::Ok},
                     [](MessageAnswer) {});
  }
}

void FilesPage::OpenAddressPanel() {
  Frame11->show();
  // Raised above the list and buttons it overlays.
  Frame11->raise();
  Text3->setFocus();
  // setText puts the cursor after the prefill, ready for the rest of the address.
  Text3->setText(QString::fromLatin1(kAddressPrefill.data(), kAddressPrefill.size()));
}

void FilesPage::AddAddress() {
  const std::string typed = LocalBytes(Text3->text());
  // An empty or untouched box is ignored with no message.
  if (typed.empty() || typed == kAddressPrefill) return;
  // If AddEntry turns the address away, the panel stays open so the user can change it.
  if (AddEntry(typed)) Frame11->hide();
}

void FilesPage::RemoveSelected() {
  QListWidgetItem* selected = List1->currentItem();
  // Only the current item is removed, and only when it is selected; deleting the item takes it out
  // of the list.
  if (selected != nullptr && selected->isSelected()) delete selected;
}

void FilesPage::RemoveAll() {
  const int count = List1->count();
  List1->clear();
  // Besides the list, the settings' own page slots are emptied from the first, never past
  // kPageSlots.
  for (int i = 0; i <= count && i < kPageSlots; ++i)
    settings_.Pages[static_cast<std::size_t>(i)].clear();
}

bool FilesPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text3 && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        AddAddress();
        // Returning true stops the key here, so it goes no further.
        return true;
      case Qt::Key_Escape:
        Frame11->hide();
        return true;
      default:
        break;
    }
  }
  // Other events, and all events of other objects, go to the base class.
  return QGroupBox::eventFilter(watched, event);
}

}  // namespace pgw
