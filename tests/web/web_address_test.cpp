#include <gtest/gtest.h>

#include "store/card_record.h"
#include "web/clipboard_address.h"
#include "web/web_address.h"

namespace quillox::web {
namespace {

TEST(WebAddress, CredentialsGoIntoTheAuthorityPercentEncoded) {
    struct Case {
        const char* url;
        const char* user;
        const char* password;
        const char* address;
    };
    const Case cases[] = {
        {"http://www.example.com/login", "joe", "secret",
         "http://joe:secret@www.example.com/login"},
        {"ftp://ftp.example.com/pub", "joe", "secret", "ftp://joe:secret@ftp.example.com/pub"},
        {"telnet://host.example.com", "joe", "secret", "telnet://joe:secret@host.example.com"},
        // Characters that would move the host, the path or the fragment.
        {"http://bank.example/", "joe", "p@ss:w/rd", "http://joe:p%40ss%3Aw%2Frd@bank.example/"},
        {"http://bank.example/", "a:b@evil.example", "a#b?c",
         "http://a%3Ab%40evil.example:a%23b%3Fc@bank.example/"},
        {"http://h/", "J Doe", "100%  sure", "http://J%20Doe:100%25%20%20sure@h/"},
        // Unreserved characters and sub-delimiters stay.
        {"http://h/", "a-b._~", "!$&'()*+,;=", "http://a-b._~:!$&'()*+,;=@h/"},
        {"http://h/", "[x]\"<>\\^`{|}", "", "http://%5Bx%5D%22%3C%3E%5C%5E%60%7B%7C%7D:@h/"},
        // Windows-1252 text as UTF-8, which browsers expect of a URL.
        {"http://h/", "J\xF6rg", "\x80uro\xA7", "http://J%C3%B6rg:%E2%82%ACuro%C2%A7@h/"},
        // The scheme as written, https included; credentials the URL carried are replaced.
        {"https://secure.example", "joe", "pw", "https://joe:pw@secure.example"},
        {"HTTP://Example.com", "joe", "pw", "HTTP://joe:pw@Example.com"},
        {"http://old:cred@host/p@th?q=@#@", "joe", "pw", "http://joe:pw@host/p@th?q=@#@"},
        {"http://host?x=1", "joe", "pw", "http://joe:pw@host?x=1"},
        // Addresses that take no credentials come back unchanged.
        {"www.example.com", "joe", "pw", "www.example.com"},
        {"mailto:joe@example.com", "joe", "pw", "mailto:joe@example.com"},
        {"file:///etc/passwd", "joe", "pw", "file:///etc/passwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(AddressWithCredentials(c.url, c.user, c.password), c.address);
    }
}

TEST(WebAddress, TheCardDecidesWhetherCredentialsGoIn) {
    CardRecord card;
    card.SetCategoryId(0);  // "WWW Sites"
    card.SetField2("ftp://files.example.com/x");
    card.SetField3("joe");
    card.SetField4("p@ss:w/rd");
    EXPECT_EQ(LoadWebPageAddress(card), "ftp://files.example.com/x");
    card.SetAutomaticAccess(true);
    EXPECT_EQ(LoadWebPageAddress(card), "ftp://joe:p%40ss%3Aw%2Frd@files.example.com/x");

    const int forms = FindCategoryByName("WWW Forms");
    ASSERT_GE(forms, 0);
    card.SetCategoryId(static_cast<CategoryId>(forms));
    EXPECT_EQ(LoadWebPageAddress(card), "ftp://files.example.com/x");

    card.SetField2("");
    EXPECT_EQ(LoadWebPageAddress(card), std::nullopt);
}

TEST(ClipboardAddress, OnlyOneWebAddressIsTaken) {
    struct Case {
        const char* text;
        std::optional<std::string> address;
    };
    const Case cases[] = {
        {"https://example.com/a?b=c#d", "https://example.com/a?b=c#d"},
        {"  \thttp://example.com/\r\n", "http://example.com/"},
        {"FTP://files.example.com", "FTP://files.example.com"},
        {"https://b\xC3\xBC"
         "cher.example/",
         "https://b\xC3\xBC"
         "cher.example/"},
        {"http://a.example http://b.example", std::nullopt},
        {"http://a.example\nsecond line", std::nullopt},
        {"see http://a.example", std::nullopt},
        {"http://", std::nullopt},
        {"http:///path", std::nullopt},
        {"https://?q", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"www.example.com", std::nullopt},
        {"http://a\x01.example", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AddressFromClipboard(c.text), c.address);
    }
}

}  // namespace
}  // namespace quillox::web
