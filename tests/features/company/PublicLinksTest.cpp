/*
 * Shares documents through sharePublicLink against a fake backend, clipboard and browser, and
 * judges each call by the body it posted, what was copied, what was opened and what the snackbar
 * shows. The fixture makes "c1" the current company and has the backend answer with both a viewer
 * and an html link; a test that needs another answer sets it before it calls. An awaited call
 * hands its failure to the test as an exception, while the one started through runAction shows it
 * as a message.
 */
#include "features/company/PublicLinks.h"
#include "net/Failures.h"
#include "net/MissingDataError.h"
#include "platform/Clipboard.h"
#include "platform/UrlLauncher.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "tests/features/company/CompanyFixture.h"
#include "tests/support/LogCapture.h"

#include <boost/json.hpp>

using namespace brantel;
using api::PublicLinkType;

namespace {

class PublicLinksTest : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty; the tests
        // read the fake through it afterwards.
        auto copied = std::make_unique<FakeClipboard>();
        clip = copied.get();
        useClipboard(std::move(copied));
        auto opened = std::make_unique<FakeUrlLauncher>();
        browser = opened.get();
        useUrlLauncher(std::move(opened));
        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId("c1").build());
        answerLinks(
            R"({"status":{"success":true},"data":{"viewerLink":"https://paylas.example.com/v/1",)"
            R"("htmlLink":"https://paylas.example.com/h/1"}})");
    }
    void TearDown() override
    {
        // Fresh fakes take the place of the test's own, so clip and browser must not be used from
        // here on.
        useClipboard(std::make_unique<FakeClipboard>());
        useUrlLauncher(std::make_unique<FakeUrlLauncher>());
        CompanyFixture::TearDown();
    }

    // Takes over from the answer set before it, so a test can replace the good answer of SetUp,
    // and a loop the answer of its last case.
    void answerLinks(const QByteArray &json, int status = 200)
    {
        backend.onJson("POST", "/api/app/public-link/public-link", json, status);
    }

    // Also checks that exactly one link request went out. Reading a field with at() throws when it
    // is absent, so a field left out of the body fails the test too.
    boost::json::object sentBody() const
    {
        const auto posts = backend.requestsTo("POST", "/api/app/public-link/public-link");
        EXPECT_EQ(posts.size(), 1u);
        return boost::json::parse(posts.back().body.toStdString()).as_object();
    }

    FakeClipboard *clip = nullptr;
    FakeUrlLauncher *browser = nullptr;
};

// A fixed moment handed in as the time of the call, so that the end of the sharing can be written
// out as a constant.
const QDateTime callTime(QDate(2026, 3, 10), QTime(14, 30, 5));

} // namespace

TEST_F(PublicLinksTest, ActExtractAsksForWholeDaysCopiesAndOpensTheViewerLink)
{
    // The two dates carry no time of day: the first goes out as its midnight, the last as 23:59:59
    // of the same day, so 31 January is wholly included.
    PublicLinkOptions options {QDate(2026, 1, 1), QDate(2026, 1, 31), 840};
    test::awaitTask(sharePublicLink("act-7", PublicLinkType::ActExtract, options, callTime));

    const auto body = sentBody();
    EXPECT_EQ(body.at("type").as_int64(), 2);
    EXPECT_EQ(body.at("companyId").as_string(), "c1");
    EXPECT_EQ(body.at("referenceId").as_string(), "act-7");
    EXPECT_EQ(body.at("startDate").as_string(), "2026-01-01T00:00:00.000Z");
    EXPECT_EQ(body.at("endDate").as_string(), "2026-01-31T23:59:59.000Z");
    // From 10 March, 21 days reach 31 March and 9 more reach 9 April; the time of day stays
    // 14:30:05.
    EXPECT_EQ(body.at("sharingEndDateTime").as_string(), "2026-04-09T14:30:05.000Z")
        << "30 days after the call, not the end of a day";
    EXPECT_EQ(body.at("preferredCurrencyId").as_int64(), 840);
    // Fields without a value are left out of the body, not sent as null.
    EXPECT_FALSE(body.contains("additionalDocRefs"));
    EXPECT_FALSE(body.contains("multipleOutputMode"));

    EXPECT_EQ(clip->copiedTexts(), QStringList {"https://paylas.example.com/v/1"});
    EXPECT_EQ(snackbars().message(), "T:share_link_copied");
    ASSERT_EQ(browser->openedUrls().size(), 1);
    EXPECT_EQ(browser->openedUrls()[0].toString(), "https://paylas.example.com/v/1");
}

TEST_F(PublicLinksTest, ShippingTemplateOpensTheHtmlLinkWithoutCopying)
{
    // The answer holds both links, so opening /h/1 shows that the type of the document picks the
    // link. Empty options leave the dates and the currency out.
    test::awaitTask(sharePublicLink("tpl-1", PublicLinkType::ShippingTemplate, {}, callTime));
    const auto body = sentBody();
    EXPECT_FALSE(body.contains("startDate"));
    EXPECT_FALSE(body.contains("endDate"));
    EXPECT_FALSE(body.contains("preferredCurrencyId"));
    EXPECT_TRUE(clip->copiedTexts().isEmpty());
    EXPECT_FALSE(snackbars().isVisible());
    ASSERT_EQ(browser->openedUrls().size(), 1);
    EXPECT_EQ(browser->openedUrls()[0].toString(), "https://paylas.example.com/h/1");
}

TEST_F(PublicLinksTest, ADocumentWithoutIdSendsNothing)
{
    // The call ends normally here: an exception would come out of awaitTask and fail the test.
    test::awaitTask(sharePublicLink(std::nullopt, PublicLinkType::BankAccountExtract));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(browser->openedUrls().isEmpty());
}

TEST_F(PublicLinksTest, AFailedRequestIsPassedOnWithoutAMessage)
{
    // The second case carries a usable link beside success false, so neither the 200 nor the link
    // may be taken for success.
    const struct
    {
        const char *name;
        QByteArray answer;
        int status;
    } cases[] = {
        {"refused", R"({"error":{"message":"Belge bulunamadı"}})", 400},
        {"refused inside a 200, with a link",
         R"({"status":{"success":false,"message":"Belge bulunamadı"},)"
         R"("data":{"viewerLink":"https://x/v"}})",
         200},
    };
    for (const auto &c : cases) {
        answerLinks(c.answer, c.status);
        EXPECT_THROW(test::awaitTask(sharePublicLink("cash-1", PublicLinkType::CashAccountExtract)),
                     ApiException)
            << c.name;
        EXPECT_FALSE(snackbars().isVisible()) << c.name << ": the action that started it shows it";
        EXPECT_TRUE(clip->copiedTexts().isEmpty()) << c.name;
        EXPECT_TRUE(browser->openedUrls().isEmpty()) << c.name;
    }
}

TEST_F(PublicLinksTest, ARefusalOfTheSharingActionIsShownOnceAndEndsIt)
{
    answerLinks(R"({"error":{"message":"Belge bulunamadı"}})", 400);
    test::LogCapture log;
    MessageStore &messages = locator.get<MessageStore>();
    int shown = 0;
    // Connected before the action starts, so no message is missed. A change to an empty message is
    // a clearing and is not counted.
    QObject::connect(&messages, &MessageStore::messageChanged, &messages, [&shown, &messages] {
        if (!messages.message().isEmpty())
            ++shown;
    });

    runAction(messages, sharePublicLink("cash-1", PublicLinkType::CashAccountExtract));
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Belge bulunamadı"; }));
    // The action is not awaited, so a second message could still come after the first; this leaves
    // it time to.
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(clip->copiedTexts().isEmpty());
    EXPECT_TRUE(browser->openedUrls().isEmpty()) << "nothing after the refusal runs";
    const QString text = log.text();
    // The one error entry belongs to the request; the refusal's own text would appear if the
    // exception had also been logged as uncaught.
    EXPECT_EQ(text.count(QStringLiteral("│ ERROR ")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("POST /api/app/public-link/public-link")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Belge bulunamadı"))) << "no uncaught entry";
}

TEST_F(PublicLinksTest, AnswerWithoutDataEndsQuietly)
{
    // Success without any data is no failure, unlike data that lacks the link the type needs,
    // which throws in the next test.
    answerLinks(R"({"status":{"success":true}})");
    test::awaitTask(sharePublicLink("act-1", PublicLinkType::ActExtract));
    EXPECT_TRUE(clip->copiedTexts().isEmpty());
    EXPECT_TRUE(browser->openedUrls().isEmpty());
    EXPECT_FALSE(snackbars().isVisible());
}

TEST_F(PublicLinksTest, AMissingChosenLinkFailsWithoutMessage)
{
    // An act extract needs the viewer link; the html link that is there does not stand in for it.
    answerLinks(
        R"({"status":{"success":true},"data":{"htmlLink":"https://paylas.example.com/h/1"}})");
    EXPECT_THROW(test::awaitTask(sharePublicLink("act-1", PublicLinkType::ActExtract)),
                 MissingDataError);
    EXPECT_FALSE(snackbars().isVisible());
    EXPECT_TRUE(browser->openedUrls().isEmpty());
}

TEST_F(PublicLinksTest, AFailedCopyShowsNothingButStillOpensTheLink)
{
    // The snackbar would say that the link was copied, so it stays away when the copy fails; the
    // opening does not depend on the copy.
    clip->setFailing(true);
    test::awaitTask(sharePublicLink("bank-1", PublicLinkType::BankAccountExtract));
    EXPECT_FALSE(snackbars().isVisible());
    EXPECT_EQ(browser->openedUrls().size(), 1);
}
