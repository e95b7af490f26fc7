// The browser conversation end to end: Load and Get Web Page through
// stand-ins for xdg-open and a test browser serving "IExplore" over the same
// local sockets, the browser's callbacks to the program's own names, and who
// may serve those names.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <wx/clipbrd.h>
#include <wx/ipc.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>

#include "app/stand_ins_posix.h"
#include "cards/card_dialog.h"
#include "store/card_file.h"
#include "ui/command_ids.h"
#include "web/browser_dde.h"
#include "web/dde_arguments.h"
#include "web/dde_host.h"
#include "web/socket_dde_transport.h"

using namespace quillox;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

const char kCredentialAddress[] = "http://me:p%40ss%3Aw%2Frd@example.com/path";

// Sends a poke; whether it went out.
bool PokeBack(const std::string& service, const std::string& topic) {
    wxTCPClient client;
    std::unique_ptr<wxConnectionBase> link(
        client.MakeConnection("localhost", SocketOf(service), topic));
    const bool acknowledged = link != nullptr && link->Poke("1,2", "data", 4);
    if (link != nullptr) {
        link->Disconnect();
    }
    return acknowledged;
}

std::uint32_t LittleEndian(const std::string& bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

// A DDE browser as a browser-side helper would be written: plain wxWidgets
// IPC serving "IExplore" in the service folder. Records each request as
// "topic item", answers "WWW_GetWindowInfo" with its page and every other
// request with the 4 bytes of a window id; onRequest runs first, while the
// program still waits for the answer.
class TestBrowser : public wxTCPServer {
  public:
    TestBrowser() { EXPECT_TRUE(Create(SocketOf("IExplore"))); }

    wxConnectionBase* OnAcceptConnection(const wxString&) override {
        return new Conversation(*this);
    }

    std::vector<std::string> requests;
    // The reply text of "WWW_GetWindowInfo", without its zero byte.
    std::string page;
    std::function<void(const std::string& item)> onRequest;

  private:
    class Conversation : public wxTCPConnection {
      public:
        explicit Conversation(TestBrowser& browser) : browser_(browser) {}
        const void* OnRequest(const wxString& topic, const wxString& item, size_t* size,
                              wxIPCFormat) override {
            browser_.requests.push_back(topic.utf8_string() + " " + item.utf8_string());
            if (browser_.onRequest) {
                browser_.onRequest(item.utf8_string());
            }
            reply_ =
                topic == "WWW_GetWindowInfo" ? browser_.page + '\0' : std::string("\7\0\0\0", 4);
            *size = reply_.size();
            return reply_.data();
        }

      private:
        TestBrowser& browser_;
        std::string reply_;
    };
};

class WebPageTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        record_ = folder_ / "xdg-open.txt";
    }
    void TearDown() override {
        fs::remove(TestProgramsFolder() / "xdg-open");
        AppTest::TearDown();
    }

    // A document with a "WWW Sites" card that asks for automatic access and
    // one that opens a new window without it; the first is selected.
    void OpenWebCards() {
        CardCollection collection;
        auto login = std::make_unique<CardRecord>();
        login->SetField1("login");
        login->SetField2("http://example.com/path");
        login->SetField3("me");
        login->SetField4("p@ss:w/rd");
        login->SetAutomaticAccess(true);
        collection.AddCard(0, std::move(login));
        auto page = std::make_unique<CardRecord>();
        page->SetField1("page");
        page->SetField2("http://example.org/a b?q=\"x\"");
        page->SetField3("me");
        page->SetField4("secret");
        page->SetNewBrowserWindow(true);
        collection.AddCard(0, std::move(page));
        const std::string path = Path("web.qxf");
        ASSERT_TRUE(SaveCardFileToPath(collection, path, nullptr));
        ASSERT_NE(OpenDocument(path), nullptr);
        ChooseCategory("WWW Sites");
        SelectCard(0);
    }
    void SelectCard(int index) {
        ActiveView()->SelectCard(ActiveDoc()->Cards().Category(0).At(index));
    }

    fs::path record_;
};

TEST_F(WebPageTest, LoadWebPageFallsBackToTheDdeBrowserWhichCallsBack) {
    WriteTestProgram("xdg-open", RecordingProgram(record_, 4));
    TestBrowser browser;
    std::string server;
    std::map<std::string, std::string> replies;
    bool poked = false;
    const std::uint32_t before = static_cast<std::uint32_t>(std::time(nullptr));
    browser.onRequest = [&](const std::string& item) {
        if (!server.empty()) {
            return;
        }
        server = std::string(web::DdeArgumentText(item, 7).value_or(""));
        for (const char* topic : {"WWW_Alert", "WWW_BeginProgress", "WWW_MakingProgress",
                                  "WWW_OpenURL", "WWW_QueryViewer", "WWW_Version"}) {
            replies[topic] = CallBack(server, topic);
        }
        // Pokes are one-way on the sockets: they reach the program, which
        // answers on as before.
        poked = PokeBack(server, "WWW_EndProgress") && PokeBack(server, "WWW_Exit");
        replies["after pokes"] = CallBack(server, "WWW_Alert");
    };
    OpenWebCards();

    // xdg-open had the address first, through a page; when it fails, the
    // DDE browser that answers instead leaves nothing to tell.
    {
        GTestModalHook noDialog(__FILE__, __LINE__, __func__);
        SendCommand(cmd::kLoadWebPageMenu);
        ASSERT_TRUE(WaitFor([&] { return !browser.requests.empty(); }));
        ProcessPendingEvents();
    }
    const std::uint32_t after = static_cast<std::uint32_t>(std::time(nullptr));
    const std::vector<std::string> opened = ReadLines(record_);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].rfind("file://", 0), 0u) << opened[1];
    EXPECT_EQ(browser.requests[0],
              "WWW_OpenURL \"" + std::string(kCredentialAddress) + "\",,4294967295,0,,," + server);
    EXPECT_EQ(server.rfind("Quillox", 0), 0u) << server;

    // The callbacks made while the program waited got the fixed replies.
    EXPECT_EQ(replies["WWW_Alert"], std::string(4, '\0'));
    for (const char* now : {"WWW_BeginProgress", "WWW_OpenURL"}) {
        ASSERT_EQ(replies[now].size(), 4u) << now;
        EXPECT_GE(LittleEndian(replies[now]), before);
        EXPECT_LE(LittleEndian(replies[now]), after);
    }
    EXPECT_EQ(replies["WWW_MakingProgress"], std::string(2, '\0'));
    EXPECT_EQ(replies["WWW_Version"], "no reply");
    EXPECT_TRUE(poked);
    EXPECT_EQ(replies["after pokes"], std::string(4, '\0'));
    // The viewer's file is new, empty and the user's alone, in the service folder.
    const std::string viewer = replies["WWW_QueryViewer"];
    ASSERT_GE(viewer.size(), 3u);
    EXPECT_EQ(viewer.front(), '"');
    EXPECT_EQ(viewer.substr(viewer.size() - 2), std::string("\"\0", 2));
    const fs::path file = viewer.substr(1, viewer.size() - 3);
    EXPECT_EQ(file.parent_path(), ServiceFolder());
    struct stat status {};
    ASSERT_EQ(lstat(file.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(status.st_size, 0);

    // Without automatic access the URL goes unchanged; a new window is window 0.
    fs::remove(record_);
    SelectCard(1);
    {
        GTestModalHook noDialog(__FILE__, __LINE__, __func__);
        ClickTool(cmd::kLoadWebPageTool);
        ASSERT_TRUE(WaitFor([&] { return browser.requests.size() == 2; }));
        ProcessPendingEvents();
    }
    EXPECT_EQ(browser.requests[1].substr(0, browser.requests[1].rfind(',')),
              "WWW_OpenURL \"http://example.org/a b?q=\\\"x\\\"\",,0,0,,");
}

TEST_F(WebPageTest, LoadWebPageHandsTheAddressToXdgOpenAsOneArgument) {
    WriteTestProgram("xdg-open", RecordingProgram(record_));
    TestBrowser browser;
    EXPECT_FALSE(IsEnabled(cmd::kLoadWebPageTool));
    OpenWebCards();
    EXPECT_TRUE(IsEnabled(cmd::kLoadWebPageTool));
    EXPECT_TRUE(IsEnabled(cmd::kLoadWebPageMenu));

    // Ctrl+W, the accelerator of the Internet menu's item.
    ActiveView()->ListControl()->SetFocus();
    wxUIActionSimulator keys;
    keys.Char('w', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return ReadLines(record_).size() == 2; }));
    EXPECT_EQ(ReadLines(record_)[1].rfind("file://", 0), 0u);

    fs::remove(record_);
    SelectCard(1);
    SendCommand(cmd::kLoadWebPageMenu);
    ASSERT_TRUE(WaitFor([&] { return ReadLines(record_).size() == 2; }));
    EXPECT_EQ(ReadLines(record_),
              (std::vector<std::string>{"xdg-open 1", "http://example.org/a b?q=\"x\""}));
    // xdg-open succeeded: the DDE browser is not asked.
    ProcessPendingEvents();
    EXPECT_TRUE(browser.requests.empty());

    // Without a document window Ctrl+W does nothing.
    CloseAllQuietly();
    fs::remove(record_);
    SendCommand(cmd::kLoadWebPageMenu);
    Frame()->SetFocus();
    keys.Char('w', wxMOD_CONTROL);
    WaitFor([] { return false; }, 300);
    EXPECT_FALSE(fs::exists(record_));
}

// The path of a file: address as the program writes them.
static std::string PathOfFileAddress(const std::string& address) {
    std::string path;
    for (std::size_t i = 7; i < address.size(); ++i) {
        if (address[i] == '%' && i + 2 < address.size()) {
            path += static_cast<char>(std::stoi(address.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += address[i];
        }
    }
    return path;
}

TEST_F(WebPageTest, CredentialsReachXdgOpenOnlyInAPageOfTheUsersOwn) {
    WriteTestProgram("xdg-open", RecordingProgram(record_));
    Frame()->ConnectBrowser(*Frame()->Dde(), 700);
    OpenWebCards();

    SendCommand(cmd::kLoadWebPageMenu);
    ASSERT_TRUE(WaitFor([&] { return ReadLines(record_).size() == 2; }));
    const std::string record = ReadText(record_);
    for (const char* secret : {"p%40ss", "p@ss", "me:", "example.com"}) {
        EXPECT_EQ(record.find(secret), std::string::npos) << secret;
    }
    const std::vector<std::string> opened = ReadLines(record_);
    EXPECT_EQ(opened[0], "xdg-open 1");
    ASSERT_EQ(opened[1].rfind("file://", 0), 0u) << opened[1];
    const fs::path page = PathOfFileAddress(opened[1]);
    EXPECT_EQ(page.parent_path(), fs::path(std::getenv("XDG_RUNTIME_DIR")) / "quillox-pages");
    EXPECT_EQ(Frame()->Browser()->Pages(), std::vector<std::string>{page.string()});
    struct stat status {};
    ASSERT_EQ(lstat(page.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    ASSERT_EQ(lstat(page.parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_NE(ReadText(page).find(std::string("replace(\"") + kCredentialAddress + "\")"),
              std::string::npos);

    // Gone after its time, and at once with the opener at exit.
    EXPECT_TRUE(WaitFor([&] { return !fs::exists(page); }, 5000));
    EXPECT_TRUE(Frame()->Browser()->Pages().empty());
    fs::remove(record_);
    Frame()->ConnectBrowser(*Frame()->Dde());
    SendCommand(cmd::kLoadWebPageMenu);
    ASSERT_TRUE(WaitFor([&] { return ReadLines(record_).size() == 2; }));
    const fs::path second = PathOfFileAddress(ReadLines(record_)[1]);
    EXPECT_TRUE(fs::exists(second));
    Frame()->ConnectBrowser(*Frame()->Dde());
    EXPECT_FALSE(fs::exists(second));
}

TEST_F(WebPageTest, AFailingXdgOpenIsToldItsPageRemovedAndWhatItPrintsDropped) {
    // xdg-open prints the address it failed to open, as the real one does.
    WriteTestProgram("xdg-open",
                     "echo \"xdg-open: cannot open $1\" >&2\n" + RecordingProgram(record_, 3));
    OpenWebCards();
    // Our error output, for the test's length.
    const fs::path errors = folder_ / "stderr.txt";
    const int saved = dup(STDERR_FILENO);
    const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, STDERR_FILENO);
    close(file);
    wxTEST_DIALOG(
        {
            SendCommand(cmd::kLoadWebPageMenu);
            WaitFor([&] { return Frame()->Browser()->Pages().empty(); });
            ProcessPendingEvents();
        },
        ExpectMessage("xdg-open could not open the web page (exit status 3)."));
    dup2(saved, STDERR_FILENO);
    close(saved);
    EXPECT_EQ(ReadText(errors).find("cannot open"), std::string::npos) << ReadText(errors);
    const std::vector<std::string> opened = ReadLines(record_);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_FALSE(fs::exists(PathOfFileAddress(opened[1])));
}

TEST_F(WebPageTest, GetWebPageOpensANewCardWithTheBrowsersPageOrTheCopiedAddress) {
    auto browser = std::make_unique<TestBrowser>();
    browser->page = "\"http://example.com/page\",\"Example \\\"Home\\\" \\ page\"";
    OpenWebCards();
    const auto expectNewCard = [](const std::string& title, const std::string& url) {
        return ExpectDialog<CCardDlg>([title, url](CCardDlg* dialog) {
            EXPECT_EQ(dialog->Result().field1, title);
            EXPECT_EQ(dialog->Result().field2, url);
            EXPECT_EQ(dialog->Result().categoryName, "WWW Sites");
            // Labelled as the other "New Card".
            const char* const labels[] = {"Name:", "URL:", "User ID:", "Password:"};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(Control<wxStaticText>(*dialog, CCardDlg::kFirstLabelId + i).GetLabel(),
                          labels[i]);
            }
            return wxID_CANCEL;
        });
    };
    wxTEST_DIALOG(SendCommand(cmd::kGetWebPageMenu),
                  expectNewCard("Example \"Home\" \\ page", "http://example.com/page"));
    EXPECT_EQ(browser->requests, (std::vector<std::string>{"WWW_GetWindowInfo 4294967295"}));

    // No browser answers: an address copied from an address bar stands in.
    browser.reset();
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(
        new wxTextDataObject(wxString::FromUTF8("  https://example.org/login?\xC3\xA9 \n")));
    wxTheClipboard->Close();
    wxTEST_DIALOG(ClickTool(cmd::kGetWebPageTool),
                  expectNewCard("", "https://example.org/login?\xE9"));
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("not an address"));
    wxTheClipboard->Close();
    // Nothing found: no empty card, and the user hears why, by menu and by key.
    wxTEST_DIALOG(SendCommand(cmd::kGetWebPageMenu),
                  ExpectMessage("No web page address was found."));
    ActiveView()->ListControl()->SetFocus();
    bool told = false;
    wxTEST_DIALOG(
        {
            wxUIActionSimulator().Char('w', wxMOD_ALT);
            WaitFor([&] { return told; });
        },
        ExpectDialog<wxMessageDialog>([&](wxMessageDialog* dialog) {
            EXPECT_EQ(dialog->GetMessage(), "No web page address was found.");
            told = true;
            return wxID_OK;
        }));
    EXPECT_TRUE(told);
    EXPECT_EQ(ActiveDoc()->Cards().Category(0).Count(), 2);

    // Without a document window Alt+W still asks the browser, then drops the page.
    CloseAllQuietly();
    browser = std::make_unique<TestBrowser>();
    browser->page = "\"http://example.com/\",\"Example\"";
    EXPECT_FALSE(IsEnabled(cmd::kGetWebPageTool));
    Frame()->SetFocus();
    {
        GTestModalHook noDialog(__FILE__, __LINE__, __func__);
        wxUIActionSimulator keys;
        keys.Char('w', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return browser->requests.size() == 1; }));
    }
}

}  // namespace
