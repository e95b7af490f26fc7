#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "web/browser_dde.h"
#include "web/dde_instance.h"
#include "web/fake_dde_transport.h"
#include "web/viewer_file.h"

namespace quillox::web {
namespace {

using namespace std::string_literals;

// A browser serving "IExplore": records what it is asked and answers as a
// DDE browser does; onRequest lets a test call back while a request waits.
class TestBrowser : public DdeCallbacks {
  public:
    explicit TestBrowser(FakeDdeTransport& transport) : transport_(transport) {
        transport_.RegisterService(kBrowserDdeService, *this);
    }
    ~TestBrowser() override { transport_.UnregisterService(kBrowserDdeService); }
    bool OnConnect(const std::string&, const std::string&) override { return true; }
    void OnConnectConfirm(const std::string&, const std::string&, DdeConversationHandle) override {}
    std::optional<std::string> OnRequest(DdeConversationHandle conversation,
                                         const std::string& topic,
                                         const std::string& item) override {
        requests.push_back(topic + " " + item);
        if (onRequest) {
            onRequest(conversation);
        }
        if (topic == "WWW_GetWindowInfo") {
            return EncodeDdeReply("QCS,QCS", {pageUrl, pageTitle});
        }
        return EncodeDdeReply("DW", {1234u});
    }
    bool OnPoke(DdeConversationHandle, const std::string&, const std::string&,
                std::string_view) override {
        return false;
    }
    void OnDisconnect(DdeConversationHandle) override { ++disconnects; }

    // One request to a service of the program, as a browser's callback.
    std::optional<std::string> CallBack(const std::string& service, const std::string& topic) {
        const DdeConversationHandle conversation = transport_.Connect(service, topic, *this);
        if (conversation == 0) {
            return "refused"s;
        }
        std::optional<std::string> reply = transport_.Request(conversation, "\"ignored\",1");
        transport_.Disconnect(conversation);
        return reply;
    }
    bool PokeBack(const std::string& service, const std::string& topic) {
        const DdeConversationHandle conversation = transport_.Connect(service, topic, *this);
        const bool acknowledged = transport_.Poke(conversation, "1,2", "data");
        transport_.Disconnect(conversation);
        return acknowledged;
    }

    std::vector<std::string> requests;
    int disconnects = 0;
    std::string pageUrl;
    std::string pageTitle;
    std::function<void(DdeConversationHandle)> onRequest;

  private:
    FakeDdeTransport& transport_;
};

class DdeInstanceTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillox-dde-test-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    FakeDdeTransport transport_;
};

TEST_F(DdeInstanceTest, ObjectsAreNumberedAndAllTalkToTheFirstBrowserService) {
    TestBrowser browser(transport_);
    DdeInstance instance(transport_, folder_.string());
    CDDEObject& first = instance.CreateObject("IExplore");
    CDDEObject& second = instance.CreateObject("SomeOtherBrowser");
    EXPECT_EQ(first.ServiceName(), "Quillox1");
    EXPECT_EQ(second.ServiceName(), "Quillox2");
    EXPECT_TRUE(first.IsServing());
    EXPECT_EQ(instance.BrowserService(), "IExplore");
    EXPECT_EQ(transport_.Services(),
              (std::vector<std::string>{"IExplore", "Quillox1", "Quillox2"}));

    second.OpenURL({"http://a/", "", 7, 0, "", "", "Quillox2"});
    EXPECT_EQ(browser.requests,
              (std::vector<std::string>{"WWW_OpenURL \"http://a/\",,7,0,,,Quillox2"}));

    transport_.refuseServices = true;
    EXPECT_FALSE(instance.CreateObject("IExplore").IsServing());
    EXPECT_EQ(instance.Objects().size(), 3u);
}

TEST_F(DdeInstanceTest, OpenAddressSendsTheExactListAndClosesItsConversation) {
    TestBrowser browser(transport_);
    {
        DdeInstance instance(transport_, folder_.string());
        EXPECT_TRUE(OpenAddressThroughDde(instance, "http://u:p%40@host/a \"b\"", false));
        EXPECT_TRUE(OpenAddressThroughDde(instance, "", true));
        EXPECT_EQ(browser.requests,
                  (std::vector<std::string>{
                      "WWW_OpenURL \"http://u:p%40@host/a \\\"b\\\"\",,4294967295,0,,,Quillox1",
                      "WWW_OpenURL \"\",,0,0,,,Quillox2"}));
        EXPECT_EQ(browser.disconnects, 2);
        EXPECT_TRUE(instance.Conversations().empty());
        EXPECT_TRUE(instance.Objects()[0]->Conversations().empty());
    }
    EXPECT_EQ(transport_.Services(), std::vector<std::string>{"IExplore"});
    EXPECT_EQ(transport_.strayDisconnects, 0);
}

TEST_F(DdeInstanceTest, WindowInfoUnescapesTheTitleAndIsEmptyWithoutABrowser) {
    DdeInstance instance(transport_, folder_.string());
    EXPECT_EQ(BrowserWindowInfo(instance).url, "");
    EXPECT_EQ(transport_.connectAttempts, 1);
    // Nothing answered, and the opener can say so.
    EXPECT_FALSE(OpenAddressThroughDde(instance, "http://a/", false));
    EXPECT_TRUE(instance.Conversations().empty());

    TestBrowser browser(transport_);
    browser.pageUrl = "http://x/?q=a,b";
    browser.pageTitle = "Say \"hi\" \\ there";
    const WindowInfo info = BrowserWindowInfo(instance);
    EXPECT_EQ(info.url, browser.pageUrl);
    EXPECT_EQ(info.title, browser.pageTitle);
    EXPECT_EQ(browser.requests, std::vector<std::string>{"WWW_GetWindowInfo 4294967295"});
}

TEST_F(DdeInstanceTest, CallbacksWhileARequestWaitsGetTheirReplies) {
    TestBrowser browser(transport_);
    DdeInstance instance(transport_, folder_.string());
    std::map<std::string, std::optional<std::string>> replies;
    std::map<std::string, bool> pokes;
    std::size_t openDuringRequest = 0;
    browser.onRequest = [&](DdeConversationHandle) {
        for (const char* topic : {"WWW_BeginProgress", "WWW_QueryViewer", "WWW_MakingProgress",
                                  "WWW_Alert", "www_openurl", "WWW_Version", "NoSuchTopic"}) {
            replies[topic] = browser.CallBack("Quillox1", topic);
        }
        replies["to Quillox2"] = browser.CallBack("Quillox2", "WWW_Alert");
        replies["to quillox1"] = browser.CallBack("quillox1", "WWW_Alert");
        for (const char* topic : {"WWW_EndProgress", "WWW_SetProgressRange", "WWW_URLEcho",
                                  "WWW_ViewDocFile", "WWW_WindowChange", "WWW_Alert"}) {
            pokes[topic] = browser.PokeBack("Quillox1", topic);
        }
        const DdeConversationHandle held =
            transport_.Connect("Quillox1", "WWW_BeginProgress", browser);
        openDuringRequest = instance.Conversations().size();
        transport_.Disconnect(held);
    };
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    OpenAddressThroughDde(instance, "http://a/", false);
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));

    ASSERT_TRUE(replies["WWW_BeginProgress"]);
    ASSERT_EQ(replies["WWW_BeginProgress"]->size(), 4u);
    const std::uint32_t time =
        std::get<std::uint32_t>(DecodeDdeReply("DW", *replies["WWW_BeginProgress"])[0]);
    EXPECT_GE(time, before);
    EXPECT_LE(time, after);
    EXPECT_EQ(replies["www_openurl"]->size(), 4u);
    EXPECT_EQ(replies["WWW_Alert"], std::string(4, '\0'));
    EXPECT_EQ(replies["WWW_MakingProgress"], std::string(2, '\0'));
    EXPECT_EQ(replies["WWW_Version"], std::nullopt);
    EXPECT_EQ(replies["NoSuchTopic"], std::nullopt);  // accepted, not served
    EXPECT_EQ(replies["to Quillox2"], "refused");
    EXPECT_EQ(replies["to quillox1"], "refused");
    for (const auto& [topic, acknowledged] : pokes) {
        EXPECT_EQ(acknowledged, topic != "WWW_Alert") << topic;
    }
    // Our client conversation and the browser's callback.
    EXPECT_EQ(openDuringRequest, 2u);
    EXPECT_TRUE(instance.Conversations().empty());

    // The viewer file is made, not just named: no one else can take it first.
    const std::string& viewerReply = *replies["WWW_QueryViewer"];
    ASSERT_EQ(viewerReply.back(), '\0');
    const std::string file = std::get<std::string>(DecodeDdeReply("QCS", viewerReply)[0]);
    EXPECT_EQ(std::filesystem::path(file).parent_path(), folder_);
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
#if !defined(_WIN32)
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
}

// Records what the observer of the waits hears.
class WaitLog : public DdeWaitObserver {
  public:
    void OnWaitStarted() override { events += "started "; }
    void OnWaitEnded() override { events += "ended "; }
    std::string events;
};

TEST_F(DdeInstanceTest, TheWaitObserverHearsOfEveryWaitOnceEvenWhenOneRunsInsideAnother) {
    TestBrowser browser(transport_);
    DdeInstance instance(transport_, folder_.string());
    WaitLog log;
    instance.SetWaitObserver(&log);
    bool waitingInside = false;
    bool inner = false;
    browser.onRequest = [&](DdeConversationHandle) {
        waitingInside = instance.IsWaiting();
        // A second request made while the first waits, as a callback may.
        if (!inner) {
            inner = true;
            BrowserWindowInfo(instance);
        }
    };
    OpenAddressThroughDde(instance, "http://a/", false);
    EXPECT_TRUE(waitingInside);
    EXPECT_FALSE(instance.IsWaiting());
    EXPECT_EQ(log.events, "started ended ");

    // A connect that fails waits too, however briefly.
    transport_.UnregisterService(kBrowserDdeService);
    BrowserWindowInfo(instance);
    EXPECT_EQ(log.events, "started ended started ended ");
    instance.SetWaitObserver(nullptr);
    BrowserWindowInfo(instance);
    EXPECT_EQ(log.events, "started ended started ended ");
}

TEST_F(DdeInstanceTest, ABrowserEndingTheConversationMidRequestIsNotEndedTwice) {
    TestBrowser browser(transport_);
    DdeInstance instance(transport_, folder_.string());
    browser.onRequest = [&](DdeConversationHandle conversation) {
        transport_.Disconnect(conversation);
    };
    browser.pageTitle = "still answered";
    EXPECT_EQ(BrowserWindowInfo(instance).title, "still answered");
    EXPECT_TRUE(instance.Conversations().empty());
    EXPECT_EQ(transport_.strayDisconnects, 0);
}

TEST_F(DdeInstanceTest, UnknownConversationsAreAnsweredWithNothingAndViewerFilesGoAtExit) {
    std::string viewerFile;
    {
        DdeInstance instance(transport_, folder_.string());
        instance.CreateObject("IExplore");
        EXPECT_EQ(instance.OnRequest(999, "WWW_Alert", ""), std::nullopt);
        EXPECT_FALSE(instance.OnPoke(999, "WWW_EndProgress", "", ""));
        instance.OnDisconnect(999);

        TestBrowser browser(transport_);
        viewerFile = std::get<std::string>(
            DecodeDdeReply("QCS", *browser.CallBack("Quillox1", "WWW_QueryViewer"))[0]);
        EXPECT_TRUE(std::filesystem::exists(viewerFile));

        // Endless queries leave the newest few files, the oldest going first.
        for (int query = 0; query < 200; ++query) {
            ASSERT_TRUE(browser.CallBack("Quillox1", "WWW_QueryViewer"));
        }
        EXPECT_FALSE(std::filesystem::exists(viewerFile));
        const auto files = std::distance(std::filesystem::directory_iterator(folder_),
                                         std::filesystem::directory_iterator());
        EXPECT_EQ(static_cast<std::size_t>(files), DdeInstance::kMaxViewerFiles);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_));

    // No folder to make the file in: no reply rather than a name someone else may take.
    DdeInstance instance(transport_, (folder_ / "missing").string());
    instance.CreateObject("IExplore");
    TestBrowser browser(transport_);
    EXPECT_EQ(browser.CallBack("Quillox1", "WWW_QueryViewer"), std::nullopt);
}

// A folder named outside the system's code page, as a user's may be.
TEST_F(DdeInstanceTest, ViewerFilesAreMadeEmptyInAFolderOfAnyName) {
    const std::filesystem::path folder =
        folder_ / std::filesystem::u8path("Zo\xC3\xAB \xCE\xA9\xCE\xBC");
    std::filesystem::create_directory(folder);
    const std::optional<std::string> file = CreateViewerFile(folder.u8string());
    ASSERT_TRUE(file);
    const std::filesystem::path made = std::filesystem::u8path(*file);
    EXPECT_EQ(made.parent_path(), folder);
    EXPECT_TRUE(std::filesystem::is_regular_file(made));
    EXPECT_EQ(std::filesystem::file_size(made), 0u);
}

}  // namespace
}  // namespace quillox::web
