/*
 * Checks adding a cash account and switching one between active and passive through the view
 * model, without any pages. The fixture puts /cash on the route stack and prepares the list
 * answer; the tests then call the view model's tasks and look at the body sent, the current route
 * and the message. Toggling works on the store's loaded list, so that has to be filled first.
 */
#include "features/finance/accounts/CashViewModel.h"

#include "platform/Navigator.h"

#include "tests/features/finance/FinanceFixture.h"

#include <boost/json.hpp>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString cashViewModelCashPath = QStringLiteral("/api/app/cash-account");

class CashViewModelTest : public test::FinanceFixture
{
protected:
    void SetUp() override
    {
        FinanceFixture::SetUp();
        // The routes have no content; what matters is the stack. With /cash above /home, a form
        // opened from here has a list page to return to after a successful save.
        navigator().setRoutes({{"/home", {}}, {"/cash", {}}, {"/cash-form", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/cash");
        // The reload answers with the list the tests start from, whenever it arrives.
        backend.onJson("GET", cashViewModelCashPath,
                       test::financeListJson({R"({"id":"k1","companyId":"c1","disabled":true})",
                                              R"({"id":"k2","companyId":"c1"})"}));
    }

    Navigator &navigator() { return locator.get<Navigator>(); }
    CashViewModel &vm() { return locator.get<CashViewModel>(); }
    // The newest body sent with this method. With nothing sent it is an empty object, so a
    // comparison fails with a readable difference instead of reading past an empty list.
    boost::json::object lastBody(const QString &method)
    {
        const auto sent = backend.requestsTo(method, cashViewModelCashPath);
        return sent.empty() ? boost::json::object()
                            : boost::json::parse(sent.back().body.toStdString()).as_object();
    }
};

} // namespace

TEST_F(CashViewModelTest, ANewCashAccountIsAddedForTheCompanyAndAFailureKeepsTheForm)
{
    vm().openFormForCash();
    EXPECT_EQ(navigator().currentRoute(), "/cash-form");
    vm().form()->setType(20);
    vm().form()->setCurrencyId(978);

    // The refusal comes first and the same form is saved again afterwards, which shows that its
    // values survive: the second body still carries 20 and 978.
    backend.on("POST", cashViewModelCashPath, FakeBackend::json(test::financeRefusedJson, 400));
    test::awaitTask(vm().addCash());
    EXPECT_EQ(navigator().currentRoute(), "/cash-form");
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
    EXPECT_EQ(vm().form()->currencyId().toLongLong(), 978) << "kept as typed";
    EXPECT_TRUE(backend.requestsTo("GET", cashViewModelCashPath).empty());

    backend.onJson("POST", cashViewModelCashPath, test::financeIdJson);
    test::awaitTask(vm().addCash());
    // The whole object is compared, so an additional field in the body would fail as well. The
    // company id comes from the current company, not from the form.
    EXPECT_EQ(lastBody("POST"),
              (boost::json::object {{"companyId", "c1"}, {"type", 20}, {"currencyId", 978}}));
    EXPECT_EQ(navigator().currentRoute(), "/cash");
    EXPECT_EQ(snackbars().message(), "T:cash_add_success");
    // The reload may still be running when addCash ends, hence the wait. The store's list has not
    // been loaded before in this test, so the two accounts must come from it.
    EXPECT_TRUE(test::waitUntil([this] { return cash().cashAccountList().size() == 2; }))
        << "the list reloads";

    // Opened again, the form starts empty.
    vm().openFormForCash();
    EXPECT_TRUE(vm().form()->currencyId().isNull());
}

TEST_F(CashViewModelTest, AToggleFlipsTheFlagAndWithoutACompanyNothingIsSent)
{
    test::awaitTask(cash().getCashAccountList());
    backend.clearRequests();
    backend.onJson("PUT", cashViewModelCashPath, test::financeIdJson);
    // The flag sent is the opposite of the stored one: k1 is stored as disabled and sends false;
    // k2 has no flag, counts as active and sends true.
    const std::vector<std::tuple<const char *, bool, QString>> cases {
        {"k1", false, "T:cash_set_disabled_success"},
        {"k2", true, "T:cash_set_enabled_success"},
    };
    for (const auto &[id, sent, key] : cases) {
        test::awaitTask(vm().toggleActivePassiveForCash(id));
        EXPECT_EQ(lastBody("PUT"),
                  (boost::json::object {{"id", id}, {"companyId", "c1"}, {"disabled", sent}}));
        EXPECT_EQ(snackbars().message(), key);
    }

    backend.clearRequests();
    // An id that is not in the loaded list ends the task without a request.
    test::awaitTask(vm().toggleActivePassiveForCash("missing"));
    companies().setCurrentCompany(std::nullopt);
    vm().openFormForCash();
    test::awaitTask(vm().addCash());
    EXPECT_TRUE(backend.requestsTo("PUT", cashViewModelCashPath).empty());
    EXPECT_TRUE(backend.requestsTo("POST", cashViewModelCashPath).empty());
}
