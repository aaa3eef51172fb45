/*
 * Takes invoice notes through adding, disabling and deleting over HTTP, and checks after each step
 * what the list shows with and without the disabled ones. Every listing is also read into the
 * app's own record type, so a body the app could not read fails the test that asked for it.
 * Refused requests are judged by their status and by a note count that stays the same.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include "api/records/invoice/ApiResultListOfInvoiceNoteDto.h"
#include "api/serialization/Serializers.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// The invoice notes as the notes pages and the invoice form's note picker ask for them.
class SandboxInvoiceNotesTest : public testing::Test
{
protected:
    // The notes' texts in order, which must read as the app's record.
    QStringList notes(bool withDisabled)
    {
        const Answer answer = client.get(
            QStringLiteral("/api/app/invoice-note?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"
                           "&includeDisabled=%1")
                .arg(withDisabled ? "true" : "false"));
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        const boost::json::value body = answer.json();
        // Reads the whole body as the app would. The texts below are taken from the plain JSON, so
        // this call serves only to show that the reading does not throw.
        EXPECT_NO_THROW(
            brantel::api::serializers().readValue<brantel::api::ApiResultListOfInvoiceNoteDto>(
                body, brantel::api::ApiResultListOfInvoiceNoteDto::fullType()))
            << answer.body.toStdString();
        QStringList texts;
        for (const auto &note : body.at("data").as_array())
            texts << QString::fromStdString(std::string(note.at("note").as_string()));
        return texts;
    }

    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxInvoiceNotesTest, ANoteIsAddedDisabledShownOnRequestAndDeleted)
{
    // Later counts are relative to this one, so the sample data may hold any number of enabled
    // notes from one up.
    const int stored = int(notes(false).size());
    ASSERT_GE(stored, 1);

    const Answer added = client.postJson(
        "/api/app/invoice-note",
        {{"note", "Vade 30 gün"}, {"companyId", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"}});
    ASSERT_EQ(added.status, 200) << added.body.toStdString();
    const std::string id(added.json().at("data").at("id").as_string());
    EXPECT_EQ(notes(false).size(), stored + 1);
    // A new note goes to the end of the list.
    EXPECT_EQ(notes(false).back(), "Vade 30 gün");

    // Sends the text and the company again along with the flag.
    const Answer disabled = client.putJson("/api/app/invoice-note",
                                           {{"id", id},
                                            {"note", "Vade 30 gün"},
                                            {"companyId", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"},
                                            {"isDisabled", true}});
    ASSERT_EQ(disabled.status, 200) << disabled.body.toStdString();
    // Back to the first count: a disabled note leaves the plain list, yet the fuller one still has
    // it.
    EXPECT_EQ(notes(false).size(), stored);
    EXPECT_TRUE(notes(true).contains("Vade 30 gün"));

    EXPECT_EQ(
        client.send("DELETE", QString::fromStdString("/api/app/invoice-note/" + id), {}, {}).status,
        200);
    // Looks among the disabled notes too, as the plain list lacked this one even before the
    // delete.
    EXPECT_FALSE(notes(true).contains("Vade 30 gün"));
}

TEST_F(SandboxInvoiceNotesTest, ABlankOrUnknownNoteIsRefused)
{
    // Counts disabled notes as well, so that a refused note stored in either state would be
    // noticed.
    const int stored = int(notes(true).size());
    struct Case
    {
        const char *name;
        QByteArray method;
        QString path;
        boost::json::value body;
    };
    // The array is named outright because a braced list of key and value pairs becomes a JSON
    // object. The unknown ids are tried with both PUT and DELETE.
    const Case cases[] = {
        {"blank text",
         "POST",
         "/api/app/invoice-note",
         {{"note", "  "}, {"companyId", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"}}},
        {"not an object", "POST", "/api/app/invoice-note", boost::json::array {1}},
        {"unknown id", "PUT", "/api/app/invoice-note", {{"id", "n-404"}, {"note", "x"}}},
        {"unknown delete", "DELETE", "/api/app/invoice-note/n-404", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = client.sendJson(c.method, c.path, c.body);
        // Any status but 200 counts as a refusal here; which one it is stays open.
        EXPECT_NE(answer.status, 200) << answer.body.toStdString();
    }
    EXPECT_EQ(notes(true).size(), stored);
}
