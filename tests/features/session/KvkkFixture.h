/*
 * Runs the consent features against a scripted consent service on top of the session fixture's
 * fake backend. The service keeps its state in two members: serveConsents sets the list that
 * /getApp replies with, and a consent posted to /setUserConsent joins the set that
 * /checkUserConsent reads. A test can therefore replace the list or fill the set by hand before it
 * starts a check, and read the set afterwards to see what was accepted.
 */
#pragma once

#include "tests/features/session/SessionFixture.h"

#include "features/session/KvkkViewModel.h"
#include "platform/PublicIpLookup.h"

#include <qcoro/qcorotimer.h>

#include <boost/json.hpp>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace brantel::test {

// Answers the public address at once, or only after a long wait.
class FakePublicIpLookup final : public PublicIpLookup
{
public:
    explicit FakePublicIpLookup(bool hangs = false)
        : m_hangs(hangs)
    {
    }
    QCoro::Task<QString> publicAddress() override
    {
        // The slow answer is a different address, so a test can tell which branch replied.
        // Awaiting the timer suspends only this coroutine; the event loop keeps running.
        if (m_hangs) {
            co_await QCoro::sleepFor(std::chrono::seconds(3));
            co_return QStringLiteral("198.51.100.9");
        }
        co_return QStringLiteral("203.0.113.7");
    }

private:
    bool m_hangs;
};

// The consent service of the tests: a token, the app's consents, and the user's answers.
class KvkkFixture : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        usePublicIpLookup(std::make_unique<FakePublicIpLookup>());
        backend.onJson("POST", consentPath + "/getToken", R"({"token":"consent-token"})");
        // A set holds one entry per id, so a consent posted twice looks the same here as one
        // posted once; counting the requests through consentPosts tells them apart.
        backend.on("POST", consentPath + "/setUserConsent", [this](const FakeBackend::Request &r) {
            given.insert(boost::json::parse(r.body.toStdString()).at("consent_id").as_int64());
            return FakeBackend::json("true");
        });
        // Not given unless recorded in this run.
        backend.on(
            "POST", consentPath + "/checkUserConsent", [this](const FakeBackend::Request &r) {
                const auto id
                    = boost::json::parse(r.body.toStdString()).at("consent_id").as_int64();
                FakeBackend::Reply reply = FakeBackend::json(given.contains(id) ? "true" : "false");
                // The app lists the consents not given in the order of the answers;
                // answering in the list's order keeps that fixed on a loaded machine.
                const auto at = std::find(served.begin(), served.end(), id);
                // With 6 and 11 served, 6 is answered without delay and 11 after 120 ms. An id
                // that is not in the list counts as the place after the last one.
                reply.delay = std::chrono::milliseconds(120 * (at - served.begin()));
                return reply;
            });
        serveConsents({consentJson(6, "Aydınlatma Metni"), consentJson(11, "Sorumluluk Beyanı")});
    }
    void TearDown() override
    {
        // Puts a plain lookup back, so that one installed by a test does not outlive it.
        usePublicIpLookup(std::make_unique<FakePublicIpLookup>());
        SessionFixture::TearDown();
    }

    KvkkViewModel &kvkk() { return locator.get<KvkkViewModel>(); }

public:
    // A consent of the service with one text and one kind text in each language.
    static std::string consentJson(int id, const char *title, const char *languages = "TR,EN")
    {
        boost::json::array contents;
        boost::json::array typeContents;
        // Ids follow from the consent id and the position: consent 6 with TR,EN gets texts 60 and
        // 61 and kind texts 600 and 601.
        for (const QString &lang : QString::fromLatin1(languages).split(u',', Qt::SkipEmptyParts)) {
            contents.push_back(
                {{"content_id", std::int64_t(id * 10 + contents.size())},
                 {"lang", lang.toStdString()},
                 {"text", "<p>" + lang.toStdString() + " text of " + title + "</p>"}});
            typeContents.push_back(
                {{"text", "kind " + lang.toStdString()},
                 {"type_content_id", std::int64_t(id * 100 + typeContents.size())},
                 {"lang", lang.toStdString()}});
        }
        boost::json::object consent {
            {"type", {{"title", "Onay"}, {"type_contents", typeContents}, {"type_id", id + 1000}}},
            {"consent_id", id},
            {"consent_key", "key-" + std::to_string(id)},
            {"title", title},
            {"contents", contents}};
        return boost::json::serialize(consent);
    }

protected:
    void serveConsents(const std::vector<std::string> &consents)
    {
        std::string list;
        // Emptied with each new list, because the delays of /checkUserConsent are computed from
        // positions in it.
        served.clear();
        for (const auto &consent : consents) {
            // The consents are already serialized and are joined as text; an empty vector gives an
            // empty array.
            list += (list.empty() ? "" : ",") + consent;
            served.push_back(boost::json::parse(consent).at("consent_id").as_int64());
        }
        backend.onJson("POST", consentPath + "/getApp",
                       QByteArray::fromStdString(R"({"data":{"consent":[)" + list + "]}}"));
    }

    std::vector<FakeBackend::Request> consentPosts(const char *path) const
    {
        return backend.requestsTo("POST", consentPath + QString::fromLatin1(path));
    }

    static boost::json::value bodyOf(const FakeBackend::Request &request)
    {
        return boost::json::parse(request.body.toStdString());
    }

    std::set<std::int64_t> given;
    std::vector<std::int64_t> served;
};

} // namespace brantel::test
