#pragma once

#include "features/company/CompanyStore.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "tests/features/session/SessionFixture.h"

namespace brantel::test {

// The app's stores against a fake backend; texts show as "T:" and their key.
class CompanyFixture : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        KitLocale::setTranslator([](const QString &key) { return "T:" + key; });
    }
    void TearDown() override
    {
        KitLocale::setTranslator({});
        SessionFixture::TearDown();
    }

    CompanyStore &companies() { return locator.get<CompanyStore>(); }

    void selectCompany(const char *id)
    {
        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId(id).build());
    }

    // A company of the list answer, with the users who hold a role in it.
    static QString companyJson(const char *id, const char *name, QStringList roleUserIds = {},
                               bool withRoles = true)
    {
        QStringList roles;
        for (const auto &user : roleUserIds)
            roles << QStringLiteral(R"({"userId":"%1","roleType":10})").arg(user);
        const QString rolesPart
            = withRoles ? QStringLiteral(R"(,"roles":[%1])").arg(roles.join(u',')) : QString();
        return QStringLiteral(R"({"id":"%1","name":"%2"%3})").arg(id, name, rolesPart);
    }

    void answerCompanies(const QStringList &companiesJson)
    {
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
                           .arg(companiesJson.join(u','))
                           .toUtf8());
    }
};

} // namespace brantel::test
