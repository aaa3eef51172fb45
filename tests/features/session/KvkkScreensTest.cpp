/*
 * Drives the consent dialog, the text sheet and the consent step in a real Qt Quick window and
 * checks what reaches the fake service. A test sets up the service's consents, loads a small
 * harness page, then starts a check or opens a link; the screens land on the shared modal stack,
 * which the harness shows through its ModalHost. Results are read from the items found by object
 * name, from the modal count and the route, and from what the service recorded. The screens work
 * asynchronously, so expected changes are polled for, while things that must not happen are given
 * a fixed time to show up.
 */
#include "tests/features/session/KvkkFixture.h"

#include "app/AppFeatures.h"
#include "features/session/KvkkConsentScreens.h"
#include "platform/KitLocale.h"
#include "shell/LanguageStore.h"
#include "shell/MessageStore.h"
#include "shell/QmlRegistration.h"
#include "shell/ScreenScale.h"
#include "tests/support/EndlessBodyServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PageDriver.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <cstdlib>
#include <memory>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// The consent screens over a window with the modal host, against the fake consent service.
class KvkkScreensTest : public test::KvkkFixture
{
protected:
    // Starts each test as a signed-in user at /home with no modal open. The refusal test depends
    // on this, since it checks that both the session and the route are gone afterwards.
    void SetUp() override
    {
        KvkkFixture::SetUp();
        screenScale().init(QSizeF(450, 820));
        registerQmlTypes();
        registerAppQmlTypes();
        serviceLocator().get<ModalStack>().closeAll();
        savePreferenceString("user_mail", "ayse@example.test");
        auth().setTokenResponse(TokenResponse("a1", "Bearer", 3600, "r1"));
        navigator().pushNamedAndRemoveAll("/home");
    }
    // The modals are closed while the window that hosts them still exists, and the window goes
    // before the base fixture tears down the services its QML may use.
    void TearDown() override
    {
        serviceLocator().get<ModalStack>().closeAll();
        view.reset();
        KvkkFixture::TearDown();
    }

    // Writes the harness page with the given QML placed inside its root item and shows it in a new
    // window, replacing an earlier one. The ModalHost has z 10, so modals are drawn over the body.
    // A failed assertion here only leaves this helper, and the calling test goes on.
    void load(const QString &body = {})
    {
        QFile file(dir.filePath(QStringLiteral("Harness.qml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("import QtQuick\nimport Brantel.Shell\nimport Brantel.Kit\n"
                                  "import Brantel.Session\n"
                                  "Item {\n width: 450; height: 750\n%1\n"
                                  " ModalHost { anchors.fill: parent; z: 10 }\n}\n")
                       .arg(body)
                       .toUtf8());
        file.close();
        view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/brantel/qml"));
        view->setSource(QUrl::fromLocalFile(file.fileName()));
        ASSERT_EQ(view->status(), QQuickView::Ready);
        view->resize(450, 750);
        view->show();
        // Taps, focus and window grabs need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    QQuickItem *find(const QString &name) { return page.find(name, 3s); }

    // Waits for the button by name before tapping it. Each press costs at least 350 ms, so this
    // helper cannot produce two actions in quick succession.
    void press(const QString &name)
    {
        QQuickItem *button = find(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // Past the shared button throttle of an earlier press.
        test::spinFor(350ms);
        ASSERT_TRUE(page.tap(name)) << name.toStdString();
    }

    // The title of the one dialog on screen; empty once none is left.
    QString dialogTitle()
    {
        // The lookup has a limit of three seconds, so a title that is still on its way is waited
        // for and an empty result means that none appeared in that time.
        QQuickItem *title = find("kvkkDialogTitle");
        return title ? title->property("text").toString() : QString();
    }

    // Tells whether the whole modal stack emptied within five seconds, so an open sheet counts as
    // well as a dialog.
    bool dialogGone()
    {
        return test::waitUntil([&] { return serviceLocator().get<ModalStack>().count() == 0; }, 5s);
    }

    void startCheck() { serviceLocator().get<KvkkConsentScreens>().startHomeConsentCheck(); }

    // From home's check to the first consent's text in the sheet; empty when it did not open.
    QString readFirstText()
    {
        load();
        startCheck();
        EXPECT_EQ(dialogTitle(), "Aydınlatma Metni");
        press("kvkkReadButton");
        QQuickItem *text = find("kvkkSheetText");
        return text ? text->property("text").toString() : QString();
    }

    std::unique_ptr<QQuickView> view;
    // The window is looked up through the callback rather than stored, so the driver follows the
    // view when load replaces it.
    test::PageDriver page {[this] { return static_cast<QQuickWindow *>(view.get()); }};
};

} // namespace

TEST_F(KvkkScreensTest, HomeAsksEachConsentNotGivenInTurn)
{
    serveConsents({consentJson(6, "Aydınlatma Metni"), consentJson(11, "Sorumluluk Beyanı"),
                   consentJson(20, "Ticari İleti")});
    // Consent 20 counts as given from the start, so of the three only 6 and 11 should be asked.
    given.insert(20);
    load();
    startCheck();
    EXPECT_EQ(dialogTitle(), "Aydınlatma Metni");
    ModalRoute *first = serviceLocator().get<ModalStack>().top();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->barrierDismissible());
    // Black at 221 of 255 over the white window, as drawn once the fade has ended.
    ASSERT_TRUE(page.waitUntilStill());
    // A point near the corner shows the barrier and not the dialog. Black at 221 of 255 leaves 255
    // - 221 = 34 of the white in each channel; the differences of the three channels may add up to
    // 6 for rounding.
    const QColor drawn = view->grabWindow().pixelColor(4, 4);
    const QColor expected(34, 34, 34);
    EXPECT_LE(std::abs(drawn.red() - expected.red()) + std::abs(drawn.green() - expected.green())
                  + std::abs(drawn.blue() - expected.blue()),
              6)
        << "drawn " << drawn.name().toStdString();
    EXPECT_TRUE(find("kvkkDialogMessage")->property("text").toString().contains("kvkk_message"));

    press("kvkkAcceptButton");
    // The first request came from startCheck, the second from the check that follows the
    // acceptance.
    ASSERT_TRUE(test::waitUntil([&] { return consentPosts("/getApp").size() == 2; }))
        << "the check runs again from the service";
    // Polled, because the first dialog may still be on screen when the second list request is
    // seen.
    EXPECT_TRUE(test::waitUntil([&] { return dialogTitle() == "Sorumluluk Beyanı"; }));
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 1);

    press("kvkkAcceptButton");
    EXPECT_TRUE(test::waitUntil([&] { return given.contains(11); }));
    EXPECT_TRUE(dialogGone());
    // Leaves time for another dialog to open after the last acceptance; without it the count below
    // could be read too early.
    test::spinFor(500ms);
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 0) << "nothing is left to ask";
    EXPECT_EQ(navigator().stackNames(), QStringList {"/home"});
}

// Home guards the user's back with its quit question; the back steps that close the consent
// screens are not the user's, and accepting the last consent never asks it.
TEST_F(KvkkScreensTest, AcceptingTheLastConsentAtHomeNeverAsksToQuit)
{
    struct Case
    {
        const char *name;
        bool fromText;
    };
    // Both ways of accepting run in one test, and load gives each of them a fresh window.
    for (const Case &c : {Case {"in the dialog", false}, Case {"in its text", true}}) {
        SCOPED_TRACE(c.name);
        // Assigned rather than inserted, which also forgets the acceptance of 6 from the previous
        // round. Only 6 is left to ask, so accepting it is accepting the last one.
        given = {11};
        QObject home;
        int asked = 0;
        // Stands in for home's quit question and counts how often it would be asked.
        serviceLocator().get<ModalStack>().setBackGuard(&home, [&asked] { ++asked; });
        load();
        startCheck();
        ASSERT_EQ(dialogTitle(), "Aydınlatma Metni");
        if (c.fromText) {
            press("kvkkReadButton");
            ASSERT_NE(find("kvkkSheetText"), nullptr);
            press("kvkkSheetAccept");
        } else {
            press("kvkkAcceptButton");
        }
        EXPECT_TRUE(test::waitUntil([&] { return given.contains(6); }));
        EXPECT_TRUE(dialogGone());
        // A back step that arrives late would still reach the guard within this time.
        test::spinFor(500ms);
        EXPECT_EQ(asked, 0) << "the quit question was asked";
        EXPECT_EQ(navigator().stackNames(), QStringList {"/home"});
        // The guard refers to the local counter and is registered under the local object, so it is
        // removed before both go out of scope.
        serviceLocator().get<ModalStack>().clearBackGuard(&home);
    }
}

TEST_F(KvkkScreensTest, ARefusedRequestOfAScreenActionIsShownOnceAndEndsIt)
{
    struct Case
    {
        const char *name;
        const char *refusedPath;
        std::function<void()> start;
    };
    // The order matters, as a refusal stays in place for the cases after it. The home check needs
    // a working /getApp to learn which consents to ask about, so it runs before the cases that
    // refuse that path.
    const Case cases[] = {
        {"home check", "/checkUserConsent", [this] { startCheck(); }},
        {"profile link", "/getApp",
         [] { serviceLocator().get<KvkkConsentScreens>().openConsentLink(6); }},
        {"read from the dialog", "/getApp",
         [] { serviceLocator().get<KvkkConsentScreens>().readFromDialog(6); }},
    };
    load();
    MessageStore &messages = locator.get<MessageStore>();
    int shown = 0;
    // Clearing the message may also signal a change, so only texts that are not empty are counted.
    QObject::connect(&messages, &MessageStore::messageChanged, &messages, [&shown, &messages] {
        if (!messages.message().isEmpty())
            ++shown;
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.onJson("POST", consentPath + c.refusedPath,
                       R"({"error":{"message":"Onay servisi reddetti"}})", 400);
        snackbars().closeAll();
        messages.reset();
        // Set to zero after the stores are cleared, so that nothing left from the previous case is
        // counted.
        shown = 0;
        backend.clearRequests();
        // A new capture for each case keeps the error lines of earlier cases out of the count.
        test::LogCapture log;
        c.start();
        ASSERT_TRUE(
            test::waitUntil([&] { return snackbars().message() == "Onay servisi reddetti"; }, 5s));
        // A second showing of the same message would come shortly after the first; this wait lets
        // it be counted.
        test::spinFor(100ms);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 0) << "no dialog or sheet opens";
        const QString text = log.text();
        // One line for each refused request (the home check asks about every consent).
        const auto refused = backend.requestsTo("POST", consentPath + c.refusedPath).size();
        EXPECT_GE(refused, 1u);
        // With two consents served, the home check can have two requests refused. That gives two
        // error lines in the log but still one message on screen.
        EXPECT_EQ(std::size_t(text.count(QStringLiteral("│ ERROR "))), refused)
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("POST ") + c.refusedPath)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Onay servisi reddetti"))) << "no uncaught entry";
    }
}

TEST_F(KvkkScreensTest, RefusingAConsentEndsTheSessionAndItIsAskedAgainNextTime)
{
    load();
    startCheck();
    ASSERT_EQ(dialogTitle(), "Aydınlatma Metni");
    press("kvkkDontAcceptButton");

    EXPECT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/onboarding"; }));
    EXPECT_TRUE(dialogGone());
    EXPECT_FALSE(auth().isLogged());
    // Refusing is not sent to the service as an answer. The consent simply stays not given, which
    // is why the next check asks it again.
    EXPECT_TRUE(consentPosts("/setUserConsent").empty());

    // The check is started directly, although the app now stands at /onboarding without a session.
    startCheck();
    EXPECT_EQ(dialogTitle(), "Aydınlatma Metni") << "still not given";
}

TEST_F(KvkkScreensTest, ReadingTheTextAndAcceptingItClosesSheetAndDialogThenAsksTheNext)
{
    EXPECT_TRUE(readFirstText().contains("TR text of Aydınlatma Metni"));
    // One for the dialog and one for the sheet; the dialog stays open underneath while the text is
    // read.
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 2) << "the sheet opens over the dialog";
    press("kvkkSheetAccept");

    EXPECT_TRUE(test::waitUntil([&] { return given.contains(6); }));
    // Both conditions are tested together, because a count of 1 alone is also reached when the
    // sheet has closed and the old dialog is still there.
    EXPECT_TRUE(test::waitUntil([&] {
        return serviceLocator().get<ModalStack>().count() == 1
            && dialogTitle() == "Sorumluluk Beyanı";
    })) << "count "
        << serviceLocator().get<ModalStack>().count();
}

TEST_F(KvkkScreensTest, AConsentWithoutATurkishTextNeverOpensADialog)
{
    // With only EN listed, the consent has a text but no Turkish one.
    serveConsents({consentJson(6, "Aydınlatma Metni", "EN")});
    load();
    startCheck();
    // Seeing the request first proves that the check got as far as this consent, so the missing
    // dialog below is not just a check that has not begun.
    ASSERT_TRUE(test::waitUntil([&] { return consentPosts("/checkUserConsent").size() == 1; }));
    test::spinFor(500ms);
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 0);
}

TEST_F(KvkkScreensTest, ConsentStepShowsOneTickPerConsentAndItsLinksReadOnly)
{
    serveConsents({consentJson(6, "Aydınlatma Metni"), consentJson(11, "Sorumluluk Beyanı"),
                   consentJson(20, "Ticari İleti")});
    // The step shows the consents the view model already holds, so they are fetched before the
    // page is created.
    test::awaitTask(kvkk().getAppConsents());
    load(QStringLiteral(" KvkkConsentStep { width: 400 }"));

    QQuickItem *tiles[3]
        = {find("kvkkConsentTile0"), find("kvkkConsentTile1"), find("kvkkConsentTile2")};
    ASSERT_TRUE(tiles[0] && tiles[1] && tiles[2]);
    EXPECT_EQ(tiles[0]->property("text").toString(), "one_kvkk");
    EXPECT_EQ(tiles[1]->property("text").toString(), "one_responsibility");
    // Consent 20 gets the same label as 11: the first tile is the only one of the three with the
    // kvkk text.
    EXPECT_EQ(tiles[2]->property("text").toString(), "one_responsibility");

    // The state is set and the signal is raised by hand, in place of a tap. The third tile is used
    // so that the effect on the second one shows the shared flag.
    tiles[2]->setProperty("checked", true);
    QMetaObject::invokeMethod(tiles[2], "toggled");
    EXPECT_TRUE(kvkk().isResponsibilityApproved());
    EXPECT_FALSE(kvkk().isKvkkApproved());
    EXPECT_TRUE(test::waitUntil([&] { return tiles[1]->property("checked").toBool(); }))
        << "both responsibility tiles share one flag";

    QQuickItem *links = find("kvkkConsentLinks");
    ASSERT_NE(links, nullptr);
    // Drops the requests made by getAppConsents above, so that the check for none at the end
    // covers only the link.
    backend.clearRequests();
    // A link carries the consent id as text; "11" must open the second consent of the list.
    QMetaObject::invokeMethod(links, "linkActivated", Q_ARG(QString, QStringLiteral("11")));
    QQuickItem *title = find("kvkkSheetTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), "Sorumluluk Beyanı");
    // The sheet's title is already found at this point; the wait gives an accept button time to
    // appear if there were one.
    test::spinFor(300ms);
    EXPECT_FALSE(page.isShown("kvkkSheetAccept")) << "read-only";
    EXPECT_TRUE(consentPosts("/getToken").empty() && consentPosts("/getApp").empty())
        << "the step does not reload the consents";
}

TEST_F(KvkkScreensTest, AcceptingInTheDialogAfterReadingTheTextStillAsksTheNext)
{
    load();
    startCheck();
    ASSERT_EQ(dialogTitle(), "Aydınlatma Metni");
    press("kvkkReadButton");
    ASSERT_NE(find("kvkkSheetText"), nullptr);
    press("kvkkSheetBack");
    // The sheet has to be gone before the dialog's own accept button is pressed.
    ASSERT_TRUE(test::waitUntil([&] { return serviceLocator().get<ModalStack>().count() == 1; }));

    press("kvkkAcceptButton");
    EXPECT_TRUE(test::waitUntil([&] { return given.contains(6); }));
    EXPECT_TRUE(test::waitUntil([&] { return dialogTitle() == "Sorumluluk Beyanı"; }))
        << "the reading reloaded the consents; the one left is asked all the same";
}

TEST_F(KvkkScreensTest, ASecondAcceptWhileTheFirstIsSentSendsNothing)
{
    load();
    startCheck();
    ASSERT_EQ(dialogTitle(), "Aydınlatma Metni");
    auto &screens = serviceLocator().get<KvkkConsentScreens>();
    // Called directly, since press waits 350 ms and the first acceptance could be finished by
    // then. No events are processed between the two calls, so the second one comes before any
    // reply to the first.
    screens.acceptFromDialog(6);
    screens.acceptFromDialog(6);
    ASSERT_TRUE(test::waitUntil([&] { return given.contains(6); }));
    EXPECT_TRUE(test::waitUntil([&] { return dialogTitle() == "Sorumluluk Beyanı"; }))
        << "the next one is asked, not closed by a second acceptance";
    // The requests are counted because the set of given ids would look the same after two posts.
    EXPECT_EQ(consentPosts("/setUserConsent").size(), 1u);
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 1);
}

TEST_F(KvkkScreensTest, TheSandboxsTextsReadWholeWithNoPlaceholderLeft)
{
    // The directory is a string literal from the build settings, joined to the file name at
    // compile time.
    QFile data(QStringLiteral(BRANTEL_SANDBOX_DATA_DIR "/consent.json"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const boost::json::value sandbox = boost::json::parse(data.readAll().toStdString());
    std::vector<std::string> consents;
    for (const auto &consent : sandbox.at("consents").as_array())
        consents.push_back(boost::json::serialize(consent));
    // Must come before readFirstText, which loads the page and starts the check. The first consent
    // of the data that is asked has to carry the title expected there.
    serveConsents(consents);

    const QString shown = readFirstText();
    EXPECT_TRUE(shown.contains("veri sorumlusu")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("##")) << "a placeholder is left: " << shown.toStdString();
    // Gives the sheet time to finish opening before the picture is taken.
    test::spinFor(400ms);
    // Saving an image does not create missing directories, so the path is made first.
    QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
    ASSERT_TRUE(view->grabWindow().save(QStringLiteral(BRANTEL_SCREENSHOT_DIR "/kvkk_sheet.png")));
}

// The consent's title goes into the Turkish sentence once: a title that is itself a "Metni"
// is not followed by a second "metnini".
TEST_F(KvkkScreensTest, TheConsentSentenceNamesItsTitleOnceInTurkish)
{
    const TranslationMap turkish = loadTranslationFile(QStringLiteral("tr"));
    // The translator below returns the key itself when it has no entry, so a missing sentence is
    // caught here with a clearer failure.
    ASSERT_TRUE(turkish.contains("kvkk_message"));
    // The map is copied into the function, which therefore does not depend on the local variable.
    KitLocale::setTranslator([turkish](const QString &key) { return turkish.value(key, key); });
    serveConsents({consentJson(6, "Aydınlatma Metni")});
    load();
    startCheck();
    ASSERT_EQ(dialogTitle(), "Aydınlatma Metni");
    const QString message = find("kvkkDialogMessage")->property("text").toString();
    // The translator is shared by the whole process, so it is reset as soon as the message has
    // been read, before a failed comparison can be reported.
    KitLocale::resetForTesting();
    EXPECT_EQ(message,
              "Uygulamayı kullanmaya devam edebilmek için “Aydınlatma Metni” başlıklı "
              "metni okuyup onaylamanız gerekmektedir.");
}

// The consent dialog opens on its accept button, with its ring, so that Enter accepts; the back
// key does not close it, as a tap beside it does not.
TEST_F(KvkkScreensTest, TheConsentDialogOpensOnAcceptAndTheBackKeyLeavesItOpen)
{
    // A single consent, so that accepting it with Enter must leave the stack empty.
    serveConsents({consentJson(6, "Aydınlatma Metni")});
    load();
    startCheck();
    ASSERT_EQ(dialogTitle(), "Aydınlatma Metni");
    // The focus is read only after the opening animation has ended.
    ASSERT_TRUE(page.waitUntilStill());
    EXPECT_EQ(page.focusedName(), "kvkkAcceptButton");
    EXPECT_EQ(page.unseenFocus(), QString());
    page.pressKey(Qt::Key_Escape);
    // Closing would take a moment, so the count is read after a pause.
    test::spinFor(300ms);
    EXPECT_EQ(serviceLocator().get<ModalStack>().count(), 1) << "Escape leaves it open";
    EXPECT_EQ(dialogTitle(), "Aydınlatma Metni");
    page.pressKey(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return given.contains(6); })) << "Enter accepts";
    EXPECT_TRUE(dialogGone());
}

// A consent text names pictures from elsewhere in each way rich text reads one (a picture, the
// page's, a table's and a cell's background, a style, a style sheet, attributes that hide one):
// the sheet shows its words and its engine fetches none of them.
TEST_F(KvkkScreensTest, TheSheetShowsTheTextAndFetchesNoPictureItNames)
{
    // Counts the requests it receives; any request at all means that a picture of the text was
    // fetched.
    test::EndlessBodyServer elsewhere(test::EndlessBodyServer::Framing::UntilClose, 200, 4096);
    // One arg call fills in every %1 with the server's address, and each picture has its own file
    // name. The harder cases are a title attribute that contains src=data:, an image with two src
    // attributes of which the first is harmless, and a last tag that is never closed.
    const QString text
        = QStringLiteral(
              "<html><head><style>td.s { background-image: url(%1/sheet.png) }</style></head>"
              "<body background=\"%1/body.png\"><p>Metnin başı</p><img src=\"%1/img.png\">"
              "<table background=\"%1/table.png\"><tr><td background=\"%1/cell.png\">hücre</td>"
              "<td class=\"s\">stil</td></tr></table>"
              "<p style=\"background-image: url(%1/style.png)\">arka plan</p>"
              "<img title=\" src=data:x\" src=\"%1/title.png\">"
              "<img src=\"data:image/png;base64,AAAA\" src=\"%1/twice.png\">"
              "<p>Metnin sonu</p></body></html><img src=%1/open.png")
              .arg(elsewhere.baseUrl());
    boost::json::value consent = boost::json::parse(consentJson(6, "Aydınlatma Metni"));
    // Index 0 is the Turkish text, as consentJson lists TR first.
    consent.at("contents").as_array()[0].as_object()["text"] = text.toStdString();
    serveConsents({boost::json::serialize(consent)});
    // The probe sits in the harness page and so shares the QML engine with the sheet.
    load(QStringLiteral(" Text { objectName: \"pictureProbe\"; textFormat: Text.RichText }"));
    startCheck();
    ASSERT_EQ(dialogTitle(), "Aydınlatma Metni");
    press("kvkkReadButton");
    QQuickItem *sheetText = find("kvkkSheetText");
    ASSERT_NE(sheetText, nullptr);
    const QString shown = sheetText->property("text").toString();
    for (const char *words : {"Metnin başı", "hücre", "stil", "arka plan", "Metnin sonu"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(words))) << words;
    // The address must be gone from the text itself, not merely left unfetched.
    EXPECT_FALSE(shown.contains(elsewhere.baseUrl())) << shown.toStdString();
    // A height above zero shows that the cleaned text was laid out and is not blank.
    EXPECT_GT(sheetText->property("implicitHeight").toReal(), 0);
    // Grabbing the window forces a frame to be drawn, so anything loaded only when painting would
    // be asked for by now; the image itself is not needed.
    static_cast<void>(view->grabWindow());
    // A picture asked for after the sheet was laid out: once it is fetched, so would have been
    // any the sheet asked for.
    QQuickItem *probe = view->rootObject()->findChild<QQuickItem *>("pictureProbe");
    ASSERT_NE(probe, nullptr);
    test::FakeBackend::Reply picture;
    picture.contentType = "image/png";
    picture.body
        = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk"
                                 "+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
    // The probe's picture comes from the fake backend and not from the other server, whose count
    // stays reserved for the sheet.
    backend.on("GET", "/probe.png", picture);
    probe->setProperty(
        "text", QStringLiteral("<img src=\"%1/probe.png\">").arg(backend.baseUrl().toString()));
    ASSERT_TRUE(
        test::waitUntil([&] { return !backend.requestsTo("GET", "/probe.png").empty(); }, 5s));
    // The wait is expected to run out: it returns false when no request arrived in 300 ms, which
    // also catches one slightly later than the probe's.
    EXPECT_FALSE(test::waitUntil([&] { return elsewhere.requests() > 0; }, 300ms));
    EXPECT_EQ(elsewhere.requests(), 0);
}
