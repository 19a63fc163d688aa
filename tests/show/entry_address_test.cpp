#include "saver/show/entry_address.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

TEST(EntryAddress, FilesThatExistOpenAsFilesAndTheRestAsABrowserReadsAddresses) {
  test::TempFolder folder;
  folder.Write("page.htm", "<html></html>");
  folder.Write("www.example.com", "a file named like a host");
  folder.Write("caf\xE9.htm", "a name not in UTF-8");
  const std::string app = folder.path();
  struct Row {
    std::string entry;
    std::string address;
  };
  const Row rows[] = {
      // Files that are there, by absolute or by relative name, whatever they look like.
      {app + "/page.htm", "file://" + app + "/page.htm"},
      {"page.htm", "file://" + app + "/page.htm"},
      {"www.example.com", "file://" + app + "/www.example.com"},
      {"caf\xE9.htm", "file://" + app + "/caf%E9.htm"},
      // Files that are not there stay files.
      {"/no/such/file.htm", "file:///no/such/file.htm"},
      {"file:///no/such", "file:///no/such"},
      // Everything else as typed into a browser's address bar.
      {"www.example.org", "http://www.example.org"},
      {"example.org/page", "http://example.org/page"},
      {"localhost:8080", "http://localhost:8080"},
      {"  www.example.org  ", "http://www.example.org"},
      {"https://example.org/a?b=c", "https://example.org/a?b=c"},
      {"http://127.0.0.1:8080/x.htm", "http://127.0.0.1:8080/x.htm"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(EntryAddress(row.entry, app).toString(QUrl::FullyEncoded).toStdString(), row.address)
        << '"' << row.entry << '"';
  }
}

TEST(EntryAddress, AnEmptyEntryHasNoAddress) {
  test::TempFolder folder;
  EXPECT_FALSE(EntryAddress("", folder.path()).isValid());
  EXPECT_FALSE(EntryAddress("   ", folder.path()).isValid());
}

}  // namespace
}  // namespace pgw
