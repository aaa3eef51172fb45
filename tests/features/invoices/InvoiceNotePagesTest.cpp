#include "app/Bootstrap.h"
#include "platform/Navigator.h"
#include "platform/SnackbarQueue.h"
#include "tests/app/PageFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString invoiceNotePagesNotePath = QStringLiteral("/api/app/invoice-note");

QByteArray invoiceNotePagesData(const QByteArray &json)
{
    return R"({"status":{"success":true},"data":)" + json + "}";
}

// The company's invoice notes in the real window, as a user walks them from the settings page:
// a note added (after one refused save that keeps the text), then disabled from its row sheet.
class InvoiceNotePagesTest : public test::PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        answerStartAndHome();
        // The backend's notes: the stored ones, the added one once a POST went through.
        backend.on("GET", invoiceNotePagesNotePath, [this](const FakeBackend::Request &request) {
            QByteArray notes = R"({"id":"n1","note":"IBAN: TR00 0001","isDefault":true})";
            if (added)
                notes += R"(,{"id":"n3","note":"Vade 30 gün","isDisabled":)"
                    + QByteArray(disabled ? "true" : "false") + "}";
            const bool showDisabled = request.query.queryItemValue("includeDisabled") == "true";
            if (disabled && !showDisabled)
                notes = R"({"id":"n1","note":"IBAN: TR00 0001","isDefault":true})";
            return FakeBackend::json(invoiceNotePagesData("[" + notes + "]"));
        });
        backend.on("POST", invoiceNotePagesNotePath, [this](const FakeBackend::Request &) {
            if (refuseNext) {
                refuseNext = false;
                return FakeBackend::json(R"({"error":{"message":"Not kaydedilemedi"}})", 400);
            }
            added = true;
            return FakeBackend::json(invoiceNotePagesData(R"({"id":"n3"})"));
        });
        backend.on("PUT", invoiceNotePagesNotePath, [this](const FakeBackend::Request &request) {
            disabled = QJsonDocument::fromJson(request.body).object()["isDisabled"].toBool();
            return FakeBackend::json(invoiceNotePagesData(R"({"id":"n3"})"));
        });
        startWithFirstCompany();
    }

    bool added = false;
    bool disabled = false;
    bool refuseNext = true;
};

} // namespace

TEST_F(InvoiceNotePagesTest, ANoteIsAddedAfterARefusalThenDisabledFromItsRow)
{
    openHome();
    navigator().pushNamed("/settings");
    waitForPage("SettingsPage");
    tap("settingsEntry_invoice_notes");
    waitForPage("InvoiceNotePage");
    ASSERT_TRUE(driver.find("invoiceNoteRow_0", 10s));
    EXPECT_FALSE(driver.find("invoiceNoteRow_1", 1s));

    tap("addActionButton");
    waitForPage("InvoiceNoteFormPage");
    typeIn("InvoiceNoteFormPage", "invoice_note_note_editor", "Vade 30 gün");
    screenshot("invoice_note_form");

    // Refused: said, and the form keeps what was typed.
    tapIn("InvoiceNoteFormPage", "saveButton");
    waitForMessage("Not kaydedilemedi");
    EXPECT_EQ(navigator().currentRoute(), "/invoice-note-form");
    EXPECT_EQ(textOf("invoice_note_note_editor"), "Vade 30 gün");

    tapIn("InvoiceNoteFormPage", "saveButton");
    ASSERT_TRUE(
        test::waitUntil([&] { return navigator().currentRoute() == "/invoice-note"; }, 10s));
    const auto posts = backend.requestsTo("POST", invoiceNotePagesNotePath);
    ASSERT_EQ(posts.size(), 2u) << "one request a tap";
    EXPECT_EQ(posts.back().body, R"({"note":"Vade 30 gün","companyId":"c1"})");
    waitForMessage(tr("invoice_note_add_success"));
    ASSERT_TRUE(driver.find("invoiceNoteRow_1", 10s));
    screenshot("invoice_notes_added");

    // Disabled from its row sheet: it leaves the list, which shows enabled notes only.
    tap("invoiceNoteRow_1");
    ASSERT_TRUE(driver.waitAtRest(driver.find("optionTile_set_disabled", 5s)));
    // The row's menu as drawn, top to bottom.
    qreal above = -1;
    for (const char *name : {"optionTile_edit", "optionTile_delete", "optionTile_make_default",
                             "optionTile_set_disabled"}) {
        QQuickItem *tile = driver.find(QString::fromLatin1(name));
        ASSERT_TRUE(tile) << name;
        const qreal top = tile->mapToScene(QPointF(0, 0)).y();
        EXPECT_GT(top, above) << name << " is not below the entry before it";
        above = top;
    }
    tap("optionTile_set_disabled");
    waitForMessage(tr("invoice_note_set_disabled_success"));
    const auto puts = backend.requestsTo("PUT", invoiceNotePagesNotePath);
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(QJsonDocument::fromJson(puts.front().body).object()["id"].toString(), "n3");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("invoiceNoteRow_1"); }, 5s));

    // The switch shows it again, offering to enable it.
    tap("showDisabledNotes");
    ASSERT_TRUE(driver.find("invoiceNoteRow_1", 10s));
    tap("invoiceNoteRow_1");
    ASSERT_TRUE(driver.find("optionTile_set_enabled", 5s));
    screenshot("invoice_note_row_sheet");
}

// A row's sheet is the card's own, whether the card or its more mark is pressed: the note's
// entries under a copy of the card, which has no more mark of its own.
TEST_F(InvoiceNotePagesTest, ARowsSheetIsHeadedByACopyOfItsCard)
{
    openHome();
    navigator().pushNamed("/invoice-note");
    waitForPage("InvoiceNotePage");
    ASSERT_TRUE(driver.find("invoiceNoteRow_0", 10s));
    for (const char *pressed : {"cardTitle", "cardMore"}) {
        SCOPED_TRACE(pressed);
        settle();
        ASSERT_TRUE(driver.tap(driver.find("invoiceNoteRow_0"), QString::fromLatin1(pressed)));
        QQuickItem *header = driver.find("recordSheetHeader", 5s);
        ASSERT_TRUE(header) << "the sheet has no copy of the card";
        const auto textIn = [header](const char *name) {
            QQuickItem *item = test::PageDriver::findIn(header, QString::fromLatin1(name));
            return item ? item->property("text").toString() : QStringLiteral("(none)");
        };
        EXPECT_EQ(textIn("cardTitle"), "IBAN: TR00 0001");
        EXPECT_EQ(textIn("cardSubtitle"), tr("default"));
        EXPECT_EQ(test::PageDriver::findIn(header, "cardMore")->opacity(), 0);
        EXPECT_EQ(driver.cursorOver(header), Qt::PointingHandCursor)
            << "the copy presses as a card, though it does nothing";
        EXPECT_TRUE(driver.find("optionTile_set_disabled", 1s));
        EXPECT_TRUE(driver.find("optionTile_edit", 1s));
        driver.pressKey(Qt::Key_Escape);
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("recordSheetHeader"); }));
    }
}
