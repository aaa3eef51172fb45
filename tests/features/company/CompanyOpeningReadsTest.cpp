#include "features/company/AddressContactEditor.h"
#include "tests/features/company/CompanyFormsFixture.h"
#include "tests/support/OpeningReads.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <functional>
#include <string>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString openingAddressesPath = QStringLiteral("/api/app/company-address/c1/addresses");
const QString openingTemplatesPath = QStringLiteral("/api/app/company-invoice-template");

QString openingByIdPath(const char *id)
{
    return QStringLiteral("/api/app/company/%1/by-id").arg(id);
}

QString openingImagePath(const char *id)
{
    return QStringLiteral("/api/app/company/image/%1").arg(id);
}

QString openingRolesPath(const char *id)
{
    return QStringLiteral("/api/app/company-role/roles-for-company/%1").arg(id);
}

// A company's picture of a kind ("logo", "sign") as the backend holds it.
QString openingPicture(const QString &companyId, const char *kind)
{
    return QString::fromLatin1((companyId + u'-' + QLatin1String(kind)).toLatin1().toBase64());
}

QByteArray openingListJson(const QStringList &items)
{
    return QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
        .arg(items.join(u','))
        .toUtf8();
}

FakeBackend::Reply openingCompany(const QString &id, const char *name, const char *vkn)
{
    return FakeBackend::json(
        QStringLiteral(R"({"status":{"success":true},"data":{"id":"%1","name":"%2",)"
                       R"("vknTckn":"%3","mainCurrencyId":949,"taxOfficeName":"Kadıköy",)"
                       R"("companyEmail":"info@%1.test","contactName":"Ayşe"}})")
            .arg(id, QString::fromUtf8(name), QString::fromLatin1(vkn))
            .toUtf8());
}

FakeBackend::Reply openingCountry(const QString &path)
{
    if (path.endsWith(u"/90"))
        return FakeBackend::json(R"({"id":90,"name":"Germany","cities":[)"
                                 R"({"id":1,"name":"Berlin","districts":[]}]})");
    return FakeBackend::json(R"({"id":1,"name":"Turkey","cities":[)"
                             R"({"id":34,"name":"İstanbul","districts":[]},)"
                             R"({"id":6,"name":"Ankara","districts":[]}]})");
}

// The company's forms whose openings read while the user may go on: another form opened from
// the same page, or the page left, before the reads have come.
class CompanyOpeningReadsTest : public test::CompanyFormsFixture
{
protected:
    void SetUp() override
    {
        CompanyFormsFixture::SetUp();
        selectCompany("c1");
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"name":"Türk Lirası","code":"TRY"}])");
        backend.onJson("GET", "/api/app/definitions/countries",
                       R"([{"id":1,"name":"Turkey","nativeName":"Türkiye"},)"
                       R"({"id":90,"name":"Germany","nativeName":"Deutschland"}])");
        backend.on(
            "GET", "/api/app/definitions/country-details/*",
            [](const FakeBackend::Request &request) { return openingCountry(request.path); });
        backend.on("GET", openingByIdPath("c1"), companyAnswer("c1"));
        backend.on("GET", openingByIdPath("c2"), companyAnswer("c2"));
        for (const char *id : {"c1", "c2"})
            backend.on("GET", openingImagePath(id), imageAnswer(id));
        backend.on("GET", openingAddressesPath, addressesAnswer());
        backend.on("GET", openingTemplatesPath, templatesAnswer());
        for (const char *id : {"c1", "c2"})
            backend.on("GET", openingRolesPath(id), rolesAnswer(id));
    }
    static FakeBackend::Handler companyAnswer(const char *id)
    {
        const bool deniz = QByteArray(id) == "c1";
        return [deniz](const FakeBackend::Request &) {
            return deniz ? openingCompany("c1", "Deniz Gıda", "1234567890")
                         : openingCompany("c2", "Yıldız Lojistik", "9876543210");
        };
    }
    static FakeBackend::Handler imageAnswer(const char *id)
    {
        return [companyId = QString::fromLatin1(id)](const FakeBackend::Request &request) {
            const bool logo = request.query.queryItemValue("type") == "10";
            return FakeBackend::json(
                QStringLiteral(R"({"status":{"success":true},"data":{"companyId":"%1",)"
                               R"("type":%2,"base64Content":"%3"}})")
                    .arg(companyId, logo ? u"10" : u"20",
                         openingPicture(companyId, logo ? "logo" : "sign"))
                    .toUtf8());
        };
    }
    // The company's addresses; its first invoice address carries a contact.
    static FakeBackend::Handler addressesAnswer()
    {
        return [](const FakeBackend::Request &) {
            return FakeBackend::json(openingListJson(
                {R"({"type":10,"countryId":1,"cityId":34,"districtOther":"Kadıköy",)"
                 R"("street":"Moda Cad. 12","isDisabled":false,"id":"a1","companyId":"c1",)"
                 R"("contactInfoBase":{"firstName":"Ayşe","email":"ayse@deniz.test"}})",
                 R"({"type":20,"countryId":1,"cityId":34,"districtOther":"Üsküdar",)"
                 R"("street":"Depo Sok. 3","isDisabled":false,"id":"d1","companyId":"c1"})"}));
        };
    }
    static FakeBackend::Handler templatesAnswer()
    {
        return [](const FakeBackend::Request &) {
            return FakeBackend::json(
                R"({"status":{"success":true},"totalCount":1,"items":[)"
                R"({"docNoPrefix":"EAR","type":30,"name":"e-Arşiv","companyId":"c1",)"
                R"("id":"t1","isDefault":true}]})");
        };
    }
    static FakeBackend::Handler rolesAnswer(const char *id)
    {
        const QString name
            = QByteArray(id) == "c1" ? QStringLiteral("Can Deniz") : QStringLiteral("Ece Yıldız");
        return [name](const FakeBackend::Request &) {
            return FakeBackend::json(
                openingListJson({QStringLiteral(R"({"id":"r1","userId":"u-2","userFullName":"%1",)"
                                                R"("roleName":"Company_Accountant"})")
                                     .arg(name)}));
        };
    }

    // What the company form shows, in a line: its mode, the company's own fields, its pictures.
    QString companyFormShows()
    {
        CompanyViewModel &vm = companyForms();
        const forms::CompanyDetailsForm &form = *vm.form();
        const QString edited = vm.updateCompany()
            ? QString::fromStdString(vm.updateCompany()->id().value_or(""))
            : QStringLiteral("new");
        return QStringList {vm.isUpdateMode() ? QStringLiteral("Firma Düzenle")
                                              : QStringLiteral("Yeni Firma"),
                            edited,
                            form.vknTckn(),
                            form.name(),
                            form.taxOfficeName(),
                            form.companyEmail(),
                            vm.companyLogo(),
                            vm.companySign()}
            .join(u'|');
    }
    // The edit form of a company, as its reads make it.
    static QString companyEdit(const QString &id, const char *name, const char *vkn)
    {
        return QStringList {QStringLiteral("Firma Düzenle"), id,
                            QString::fromLatin1(vkn),        QString::fromUtf8(name),
                            QStringLiteral("Kadıköy"),       QStringLiteral("info@%1.test").arg(id),
                            openingPicture(id, "logo"),      openingPicture(id, "sign")}
            .join(u'|');
    }
    // The empty form of a new company: its pictures, which it does not show, are left as the
    // last edit read them.
    QString newCompany()
    {
        return QStringList {
            QStringLiteral("Yeni Firma"), QStringLiteral("new"),       {}, {}, {}, {},
            companyForms().companyLogo(), companyForms().companySign()}
            .join(u'|');
    }
    static QString mismatch(const QString &shown, const QString &expected)
    {
        return shown == expected ? QString()
                                 : QStringLiteral("shows %1, not %2").arg(shown, expected);
    }

    QString addressFormShows()
    {
        AddressContactEditor &editor = *addresses().editor();
        return QStringList {addresses().companyAddressIsUpdate() ? QStringLiteral("edit")
                                                                 : QStringLiteral("new"),
                            editor.address()->districtOther(), editor.address()->street(),
                            editor.contact()->firstName()}
            .join(u'|');
    }
    QString templateFormShows()
    {
        return QStringList {templates().companyDocTemplateIsUpdate() ? QStringLiteral("edit")
                                                                     : QStringLiteral("new"),
                            templates().form()->name(), templates().form()->docNoPrefix()}
            .join(u'|');
    }
    QString citiesShown()
    {
        QStringList names;
        for (const auto &city : addresses().editor()->cities())
            names << city.toMap().value("name").toString();
        return names.join(u',');
    }
    QString usersShown()
    {
        QStringList names {QString::fromStdString(
            users().selectedCompany() ? users().selectedCompany()->id().value_or("") : "")};
        for (const auto &user : users().selectedCompanyUsers())
            names << QString::fromStdString(user.userFullName().value_or(""));
        return names.join(u'|');
    }

    void toCompanies()
    {
        modals().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/companies");
    }
    void toAddressList()
    {
        modals().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        addresses().openCompanyAddressList(company());
        test::awaitTask(addresses().getCompanyAddressList());
    }
    void toTemplateList()
    {
        modals().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        templates().openCompanyDocNoTemplateList(company());
        test::awaitTask(templates().getCompanyDocTemplates());
    }
    // Back from the form the user is on, if they are on one.
    void backFrom(const char *route)
    {
        if (navigator().currentRoute() == QLatin1String(route))
            navigator().pop();
    }
};

} // namespace

// A form's opening reads its record, its lists or a pick's look-up, and the user may open
// another form from the same place before they come (the loading overlay shows only after a
// wait), or go back. What is read lands only in the opening it was read for: a later form stays
// as its own opening made it (a new company's stays new and empty), a refusal is told only to
// the user who still waits for it, and a left opening reads nothing more.
TEST_F(CompanyOpeningReadsTest, WhatAFormsOpeningReadsLandsOnlyInThatOpening)
{
    const QStringList companyPages {"/home", "/companies", "/company-form"};
    const QStringList addressPages {"/home", "/company-address-list", "/company-address-form"};
    const QStringList templatePages {"/home", "/company-doc-template-list",
                                     "/company-doc-template-form"};
    const QStringList usersPages {"/home", "/companies", "/company-users"};
    const auto ofType = [](const char *type) {
        return [type = QString::fromLatin1(type)](const FakeBackend::Request &request) {
            return request.query.queryItemValue("type") == type;
        };
    };
    const auto back = [this] { navigator().pop(); };
    // Deniz's edit, read as `path` says, then a new company's form or Yıldız's edit: each shows
    // its own company (a new one none, and the pictures of the last edit, which it does not show).
    const auto denizThen
        = [&](const char *name, bool thenNew, QString path, FakeBackend::Handler answer,
              std::function<bool(const FakeBackend::Request &)> held,
              QList<std::pair<QString, QString>> later) {
              return test::OpeningReads {
                  .name = name,
                  .toPage = [this] { toCompanies(); },
                  .begin =
                      [this, thenNew](int n) {
                          if (n == 0)
                              companyForms().openEditForm("c1");
                          else if (thenNew)
                              companyForms().openCreateForm();
                          else
                              companyForms().openEditForm("c2");
                      },
                  .moveOn = back,
                  .method = "GET",
                  .path = std::move(path),
                  .answer = std::move(answer),
                  .held = std::move(held),
                  .later = std::move(later),
                  .differs =
                      [this, thenNew](int n) {
                          const QString second = thenNew
                              ? newCompany()
                              : companyEdit("c2", "Yıldız Lojistik", "9876543210");
                          return mismatch(companyFormShows(),
                                          n == 0 ? companyEdit("c1", "Deniz Gıda", "1234567890")
                                                 : second);
                      },
                  .onForm = companyPages,
                  .movedOn = {"/home"}};
          };
    const std::pair<QString, QString> addressesRead {"GET", openingAddressesPath};
    const std::pair<QString, QString> picturesRead {"GET", openingImagePath("c1")};
    test::OpeningReads addressesOfTheCompany
        = denizThen("a company's edit, its addresses read", true, openingAddressesPath,
                    addressesAnswer(), {}, {picturesRead});
    // A failed read of the addresses is an empty list: the form opens without them.
    addressesOfTheCompany.afterRefusal = companyPages;
    addressesOfTheCompany.refusalShown = false;
    const test::OpeningReads forms[] = {
        denizThen("a company's edit, its company read", true, openingByIdPath("c1"),
                  companyAnswer("c1"), {}, {addressesRead, picturesRead}),
        addressesOfTheCompany,
        denizThen("a company's edit, its logo read", false, openingImagePath("c1"),
                  imageAnswer("c1"), ofType("10"), {}),
        denizThen("a company's edit, its signature read", false, openingImagePath("c1"),
                  imageAnswer("c1"), ofType("20"), {}),
        {.name = "an address's edit",
         .toPage = [this] { toAddressList(); },
         .begin =
             [this](int n) {
                 if (n == 0)
                     addresses().openEditForm("a1");
                 else
                     addresses().openAddForm();
             },
         .moveOn = back,
         .method = "GET",
         .path = openingAddressesPath,
         .answer = addressesAnswer(),
         // The list's own read asks for the disabled ones too; the edit's asks for no more.
         .held = [](const auto &request) { return request.query.isEmpty(); },
         .differs =
             [this](int n) {
                 return mismatch(addressFormShows(),
                                 n == 0 ? QStringLiteral("edit|Kadıköy|Moda Cad. 12|Ayşe")
                                        : QStringLiteral("new|||"));
             },
         .onForm = addressPages,
         .movedOn = {"/home"}},
        {.name = "a document number template's edit",
         .toPage = [this] { toTemplateList(); },
         .begin =
             [this](int n) {
                 if (n == 0)
                     templates().openEditForm("t1");
                 else
                     templates().openAddForm();
             },
         .moveOn = back,
         .method = "GET",
         .path = openingTemplatesPath,
         .answer = templatesAnswer(),
         .differs =
             [this](int n) {
                 return mismatch(templateFormShows(),
                                 n == 0 ? QStringLiteral("edit|e-Arşiv|EAR")
                                        : QStringLiteral("new||"));
             },
         .onForm = templatePages,
         .movedOn = {"/home"}},
        // The cities of a country picked on a new address's form, which the user leaves for
        // another new address's form.
        {.name = "an address form's cities of a picked country",
         .toPage = [this] { toAddressList(); },
         .begin =
             [this](int n) {
                 backFrom("/company-address-form");
                 addresses().openAddForm();
                 if (n == 0)
                     addresses().editor()->pickCountry(90);
             },
         .moveOn = back,
         .method = "GET",
         .path = QStringLiteral("/api/app/definitions/country-details/90"),
         .answer = [](const auto &request) { return openingCountry(request.path); },
         .differs =
             [this](int n) {
                 return mismatch(citiesShown(),
                                 n == 0 ? QStringLiteral("Berlin")
                                        : QStringLiteral("İstanbul,Ankara"));
             },
         .onForm = addressPages,
         .movedOn = {"/home", "/company-address-list"},
         .afterRefusal = addressPages},
        // The users page of a company, which the user leaves for another company's.
        {.name = "a company's users",
         .toPage = [this] { toCompanies(); },
         .begin =
             [this](int n) {
                 backFrom("/company-users");
                 users().openCompanyUsers(n == 0 ? "c1" : "c2");
             },
         .moveOn = back,
         .method = "GET",
         .path = openingRolesPath("c1"),
         .answer = rolesAnswer("c1"),
         .differs =
             [this](int n) {
                 return mismatch(usersShown(),
                                 n == 0 ? QStringLiteral("c1|Can Deniz")
                                        : QStringLiteral("c2|Ece Yıldız"));
             },
         .onForm = usersPages,
         .movedOn = {"/home", "/companies"},
         .afterRefusal = usersPages},
    };
    const test::OpeningReadsShared shared {
        &shownTexts,
        [this] {
            shownTexts.clear();
            messages().reset();
        },
        FakeBackend::refused("Okunamadı"),
        QStringLiteral("Okunamadı"),
    };
    test::openTwoFormsOfEach(backend, navigator(), forms, shared);
}

// A row's "edit" opens the form once the row's sheet has gone: over the list it was asked from
// only, and not once the user has opened a new company's form or gone back meanwhile. (The form
// then opened on the company over whatever the user had gone to: a new company's form turned
// into the company's.)
TEST_F(CompanyOpeningReadsTest, ARowsEditOpensOnlyOverTheListItWasAskedFrom)
{
    struct Road
    {
        const char *name;
        std::function<void()> meanwhile;
        QStringList pages;
        bool opens;
    };
    const Road roads[] = {
        {"the user waits", [] {}, {"/home", "/companies", "/company-form"}, true},
        {"a new company's form opened meanwhile",
         [this] { companyForms().openCreateForm(); },
         {"/home", "/companies", "/company-form"},
         false},
        {"the user went back meanwhile", [this] { navigator().pop(); }, {"/home"}, false},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        toCompanies();
        ASSERT_TRUE(test::waitUntilSettled());
        test::awaitTask(companyForms().openCompanyForm());
        navigator().pop();
        ASSERT_TRUE(test::waitUntilSettled());
        backend.clearRequests();
        shownTexts.clear();
        companyForms().openEditForm("c1");
        road.meanwhile();
        if (road.opens) {
            ASSERT_TRUE(test::waitUntil([&] {
                return companyFormShows() == companyEdit("c1", "Deniz Gıda", "1234567890");
            })) << companyFormShows().toStdString();
        } else {
            // Past the sheet's wait, when the edit would have read the company.
            test::spinFor(900ms);
            ASSERT_TRUE(test::waitUntilSettled());
            EXPECT_TRUE(backend.requestsTo("GET", openingByIdPath("c1")).empty());
            EXPECT_EQ(companyFormShows(), newCompany());
        }
        EXPECT_EQ(navigator().stackNames(), road.pages);
        EXPECT_TRUE(shownTexts.isEmpty()) << shownTexts.join(" | ").toStdString();
    }
}

namespace {

// A look-up that answers `fill` once `release` fires.
QCoro::Task<TaxPayerFill> openingHeldLookUp(QPointer<QTimer> release, TaxPayerFill fill)
{
    if (release)
        co_await *release;
    co_return fill;
}

} // namespace

// A tax number's look-up begun on a new company's form fills that form only: a company's edit
// opened while it waits keeps the company's own name and tax office, though its number is the
// one looked up (the fill would go out as a change to the company).
TEST_F(CompanyOpeningReadsTest, ATaxNumbersLookUpFillsOnlyTheFormItWasBegunOn)
{
    QTimer release;
    release.setSingleShot(true);
    release.start(1h);
    TaxPayerFill fill;
    fill.found = true;
    fill.title = QStringLiteral("Başka Ünvan A.Ş.");
    fill.taxOfficeName = QStringLiteral("Beşiktaş");
    companies().setTaxPayerLookup([release = QPointer<QTimer>(&release), fill](std::string) {
        return openingHeldLookUp(release, fill);
    });
    toCompanies();
    test::awaitTask(companyForms().openCompanyForm());
    companyForms().form()->setVknTckn("1234567890");
    companyForms().startTaxPayerLookup();
    navigator().pop();
    companyForms().openEditForm("c1");
    const QString deniz = companyEdit("c1", "Deniz Gıda", "1234567890");
    ASSERT_TRUE(test::waitUntil([&] { return companyFormShows() == deniz; }))
        << companyFormShows().toStdString();
    release.start(0);
    ASSERT_TRUE(test::waitUntil([&] { return !release.isActive(); }));
    test::spinFor(100ms);
    EXPECT_EQ(companyFormShows(), deniz);
    companies().setTaxPayerLookup({});
}
