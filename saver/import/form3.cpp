#include "saver/import/form3.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include "saver/import/search_request.h"
#include "saver/settings/line_break.h"
#include "saver/texts.h"
#include "saver/utilities/local_text.h"
#include "saver/utilities/twips_layout.h"

namespace pgw {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr std::string_view kFirstPattern = "*.htm";
// How long one step of the search walks before the window repaints and takes input.
constexpr int kStepMilliseconds = 30;
constexpr int kFoldersBetweenClockReads = 8;

QLabel* MakeLabel(const QString& text, const char* name, TwipsRect place, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  return Place(label, name, place);
}

QPushButton* Button(const QString& caption, const char* name, TwipsRect place, QWidget* parent) {
  QPushButton* button = MakeButton(caption, parent, place);
  button->setObjectName(QLatin1String(name));
  return button;
}

}  // namespace

Form3::Form3(ImportTarget& entries, CommonDialog& cdlg1, UserDialogs& dialogs, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      entries_(entries),
      cdlg1_(cdlg1),
      dialogs_(dialogs) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Import tool"));
  setFont(PageFont());
  setFixedSize(TwipsToPixels(7335), TwipsToPixels(6630));
  move(QGuiApplication::primaryScreen()->availableGeometry().center() - rect().center());

  Label1 = MakeLabel(QStringLiteral("Use this tool to import large number of local files to the "
                                    "list. Find folder with your files, choose "
                                    "extension(filter) and then click Find files button. After "
                                    "that choose files that you want to add to list."),
                     "Label1", {240, 240, 6825, 555}, this);
  Label1->setWordWrap(true);
  // The introduction has room for two lines: a face wider than the one the window was
  // drawn for gets a little smaller until the text fits.
  for (QFont font = Label1->font();
       Label1->heightForWidth(Label1->width()) > Label1->height() && font.pointSizeF() > 6;) {
    font.setPointSizeF(font.pointSizeF() - 0.25);
    Label1->setFont(font);
  }
  Label4 = PlaceAutoSized(
      new QLabel(QStringLiteral("Program will also look for files in subfolders..."), this),
      "Label4", 240, 720);
  Command1 = Button(QStringLiteral("Select folder"), "Command1", {240, 1080, 1575, 375}, this);
  Text1 = Place(new QLineEdit(this), "Text1", {240, 1560, 6855, 285});
  Text1->setAccessibleName(QStringLiteral("Folder"));
  lblFilter = new QLabel(QStringLiteral("File extension to search "), this);
  QFont filterFont = lblFilter->font();
  filterFont.setPointSizeF(9.75);
  lblFilter->setFont(filterFont);
  PlaceAutoSized(lblFilter, "lblFilter", 240, 1920);
  Text2 = Place(new QLineEdit(Text(kFirstPattern), this), "Text2", {240, 2280, 1005, 285});
  lblFilter->setBuddy(Text2);
  Label5 =
      new QLabel(QStringLiteral("*.htm, *.html, *.jpg or to search all fileTypes, use *.*"), this);
  QFont bold = Label5->font();
  bold.setBold(true);
  Label5->setFont(bold);
  PlaceAutoSized(Label5, "Label5", 1320, 2310);
  cmdFind = Button(QStringLiteral("Search for files"), "cmdFind", {240, 2760, 1575, 375}, this);
  Label2 = MakeLabel(QString(), "Label2", {1920, 2805, 5175, 255}, this);
  List1 = Place(new QListWidget(this), "List1", {240, 3240, 6855, 1860});
  List1->setAccessibleName(QStringLiteral("Files found"));
  // A search can find many thousands of files: rows of one height lay out without
  // measuring each one.
  List1->setUniformItemSizes(true);
  Label3 = MakeLabel(QString(), "Label3", {3585, 5205, 3495, 255}, this);
  Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Command5 = Button(QStringLiteral("Delete list"), "Command5", {240, 5640, 1455, 375}, this);
  Command3 = Button(QStringLiteral("Select all"), "Command3", {1920, 5640, 1455, 375}, this);
  Command4 = Button(QStringLiteral("Select none"), "Command4", {3600, 5640, 1575, 375}, this);
  Command2 =
      Button(QStringLiteral("Add selected to list"), "Command2", {5400, 5640, 1695, 375}, this);
  Command6 = Button(QStringLiteral("Exit"), "Command6", {5400, 6120, 1695, 375}, this);

  connect(Command1, &QPushButton::clicked, this, [this] { SelectFolder(); });
  connect(cmdFind, &QPushButton::clicked, this, [this] {
    if (Searching()) {
      StopSearch();
    } else {
      FindFiles();
    }
  });
  // A tick the user sets or clears, by pointer or by key, recounts the ticked entries.
  connect(List1, &QListWidget::itemChanged, this, [this] { CountSelected(); });
  connect(Command3, &QPushButton::clicked, this, [this] { TickAll(Qt::Checked); });
  connect(Command4, &QPushButton::clicked, this, [this] { TickAll(Qt::Unchecked); });
  connect(Command5, &QPushButton::clicked, this, [this] { DeleteList(); });
  connect(Command2, &QPushButton::clicked, this, [this] { AddSelectedToList(); });
  connect(Command6, &QPushButton::clicked, this, &QWidget::close);
  searchTimer_.setSingleShot(true);
  connect(&searchTimer_, &QTimer::timeout, this, [this] { SearchStep(); });
}

void Form3::Tell(std::string_view text, std::string_view title, MessageButtons buttons,
                 std::function<void(MessageAnswer)> answered) {
  dialogs_.Message(this, {std::string(text), std::string(title), buttons}, std::move(answered));
}

void Form3::SelectFolder() {
  // The folder browser does not hold the window: it may be closed before a folder is
  // chosen, and the choice then only goes to the shared dialog.
  cdlg1_.ShowFolder([this, self = QPointer<Form3>(this)] {
    if (self) Text1->setText(LocalText(cdlg1_.SelectedFolder));
  });
}

void Form3::FindFiles() {
  if (Text1->text().isEmpty()) {
    Tell(texts::kNoFolderMessage, texts::kProgramTitle, MessageButtons::Ok);
    return;
  }
  const std::string pattern = LocalBytes(Text2->text());
  if (!IsAcceptedPattern(pattern)) {
    Tell(texts::kFileTypeMessage, texts::kFileTypeTitle, MessageButtons::OkCancel,
         [this](MessageAnswer answer) {
           if (answer == MessageAnswer::Cancel) {
             Tell(texts::kFileTypesMessage, texts::kProgramTitle, MessageButtons::Ok);
           }
         });
    return;
  }
  // The search walks a few folders at a time from a timer, so the window keeps repainting,
  // shows how far it got, and can be stopped; what it found up to then stays listed.
  search_.emplace(CleanedFolder(LocalBytes(Text1->text())), pattern, results_);
  ShowSearching(true);
  searchTimer_.start(0);
}

void Form3::SearchStep() {
  QElapsedTimer clock;
  clock.start();
  bool more = true;
  while (more && clock.elapsed() < kStepMilliseconds)
    more = search_->Step(kFoldersBetweenClockReads);
  ShowNewResults();
  if (!more) {
    StopSearch();
    return;
  }
  Label2->setText(
      LocalText(texts::kSearchProgress).arg(search_->foldersVisited()).arg(search_->filesFound()));
  searchTimer_.start(0);
}

void Form3::StopSearch() {
  searchTimer_.stop();
  search_.reset();
  ShowSearching(false);
  Label2->setText(QStringLiteral("Imported: %1 files").arg(List1->count()));
}

// While a search runs, its button stops it, and nothing else may change the list, the
// folder or the pattern.
void Form3::ShowSearching(bool searching) {
  cmdFind->setText(searching ? QStringLiteral("Stop search") : QStringLiteral("Search for files"));
  for (QWidget* control : std::initializer_list<QWidget*>{Command1, Text1, Text2, Command5,
                                                          Command3, Command4, Command2}) {
    control->setEnabled(!searching);
  }
}

// Lists the paths the search added since the last look, each with an empty tick.
void Form3::ShowNewResults() {
  const std::vector<std::string>& paths = results_.items();
  for (std::size_t i = static_cast<std::size_t>(List1->count()); i < paths.size(); ++i) {
    const QByteArray bytes(paths[i].data(), static_cast<qsizetype>(paths[i].size()));
    auto* item = new QListWidgetItem(LocalText(paths[i]));
    // The bytes themselves go to the entry list, so that no name is changed on its way.
    item->setData(Qt::UserRole, bytes);
    item->setCheckState(Qt::Unchecked);
    List1->addItem(item);
  }
}

void Form3::CountSelected() {
  int ticked = 0;
  for (int i = 0; i < List1->count(); ++i) {
    if (List1->item(i)->checkState() == Qt::Checked) ++ticked;
  }
  Label3->setText(QStringLiteral("So far selected: %1").arg(ticked));
}

void Form3::TickAll(Qt::CheckState state) {
  {
    // One count at the end rather than one per entry.
    const QSignalBlocker quiet(List1);
    for (int i = 0; i < List1->count(); ++i) List1->item(i)->setCheckState(state);
  }
  CountSelected();
}

void Form3::DeleteList() {
  List1->clear();
  results_ = UniqueList();
}

void Form3::AddSelectedToList() {
  setCursor(Qt::WaitCursor);
  // The entry list's own entries, so that each ticked path is looked up at once.
  UniqueList held;
  for (std::string& entry : entries_.Entries()) held.Add(std::move(entry));
  // Names holding a line break, which the settings file cannot keep, are left out and
  // told together once the others are in.
  std::vector<std::string> leftOut;
  const int count = List1->count();
  for (int i = 0; i < count; ++i) {
    const QListWidgetItem* item = List1->item(i);
    if (item->checkState() != Qt::Checked) continue;
    std::string path = item->data(Qt::UserRole).toByteArray().toStdString();
    if (HoldsLineBreak(path)) {
      leftOut.push_back(std::move(path));
      continue;
    }
    // A full entry list says so once, and nothing more is added.
    if (held.Add(path) && !entries_.AddEntry(path)) break;
  }
  unsetCursor();
  if (!leftOut.empty()) {
    Tell(LeftOutForLineBreaksMessage(leftOut), texts::kErrorTitle, MessageButtons::Ok);
  }
}

void Form3::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && Searching()) {
    StopSearch();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Form3::closeEvent(QCloseEvent* event) {
  if (Searching()) StopSearch();
  QWidget::closeEvent(event);
}

}  // namespace pgw
