#include "tests/ui_kit/KitQmlFixture.h"

#include "ui_kit/lists/TransactionGridModel.h"

#include <QImage>

using namespace brantel;
using namespace std::chrono_literals;

// Renders the main kit elements to PNG files in the build tree for people to look at; the
// pictures are not compared.
namespace {

class GalleryTest : public test::KitQmlFixture
{
protected:
    void save(const QString &name)
    {
        QDir().mkpath(QStringLiteral(BRANTEL_GALLERY_DIR));
        const QImage image = view->grabWindow();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QStringLiteral(BRANTEL_GALLERY_DIR "/%1.png").arg(name)));
    }
};

} // namespace

TEST_F(GalleryTest, RendersFieldsButtonsDialogsAndSheets)
{
    load(QStringLiteral(
        "Rectangle { anchors.fill: parent; color: \"#F5F5F7\" }\n"
        "FormHelper { id: helper; name: \"gallery\" }\n"
        "Column { x: 16; y: 16; width: 418; spacing: 12\n"
        " AppForm { helper: helper; width: parent.width\n"
        "  AppTextField { width: parent.width; labelKey: \"name\"; initialValue: \"Ada\" }\n"
        "  AppTextField { width: parent.width; labelKey: \"vkntckn\"; kind: \"taxNumber\";"
        "   validator: Rules.taxNumber() }\n"
        "  DropdownField { width: parent.width; labelKey: \"city\";"
        "   items: [\"Ankara\", \"İzmir\"]; selectedValue: \"Ankara\" }\n"
        " }\n"
        " AppButton { key: \"save\" }\n"
        " RecordListCard { width: parent.width; title: \"row\"; subtitle: \"detail\";"
        "  detail: \"1.234,56 TL\"; badge1: \"Taslak\"; noOptions: true }\n"
        " SaveCancelBar { width: parent.width }\n"
        " AmountText { amount: 1234.56 }\n"
        " AmountText { amount: -12.5; symbol: \"$\" }\n"
        " AmountText { width: parent.width; amount: 980; onTap: () => {};"
        "  trailing: Component { Text { text: \">\" } } }\n"
        "}\n"
        "Component.onCompleted: helper.validate()\n"));
    settle();
    save(QStringLiteral("form"));
    serviceLocator().get<ModalStack>().showAreYouSureDialog({});
    settle();
    save(QStringLiteral("confirm_dialog"));
    serviceLocator().get<ModalStack>().closeAll();
    serviceLocator().get<ModalStack>().showSheet(
        kitQmlUrl(QStringLiteral("OptionsSheet.qml")),
        {{"titleKey", "actions"},
         {"tiles",
          QVariantList {QVariantMap {{"labelKey", "edit"}, {"badgeCount", 3}},
                        QVariantMap {{"labelKey", "delete"}}}}});
    settle();
    save(QStringLiteral("options_sheet"));
}

TEST_F(GalleryTest, RendersFiltersStepperPageFrameGridAndQrCode)
{
    load(QStringLiteral(
        "Rectangle { anchors.fill: parent; color: \"#F5F5F7\" }\n"
        "FormHelper { id: f0; name: \"step_person\" }\n"
        "FormHelper { id: f1; name: \"step_address\" }\n"
        "ListPageScaffold { anchors.fill: parent; title: \"list_search\"; showMore: true;"
        " addLabel: \"add\"; onAdd: () => {}\n"
        " Column { x: 16; y: 8; width: 418; spacing: 10\n"
        "  Row { spacing: 8; DateRangeFilterSelector { width: 160; selectedType: 2 }"
        "   DateRangeFilterSelector { width: 160; selectedType: 6 } }\n"
        "  CurrencyFilterSelector { width: 200; currencies: [4, 3, 6]; selected: 3 }\n"
        "  StepperProgressHeader { width: 418; currentIndex: 1;"
        "   titles: [\"step_person\", \"step_address\", \"step_contact\"]; doneSteps: [0] }\n"
        "  DateRangeFields { width: 418; startText: \"2024-03-05\"; endText: \"2024-03-11\" }\n"
        "  LabeledSwitchTile { width: 418; labelKey: \"this_month\"; value: true }\n"
        "  WordStyledText { width: 418; words: \"Toplam 3 fatura\"; isBold: w => w === \"3\" }\n"
        "  Row { spacing: 16; QrCode { width: 120; height: 120; text: \"https://b.example/q\" }"
        "   ImagePickTile {} }\n"
        "  StepperNavigationBar { width: 418; isFirstStep: false }\n"
        " }\n"
        "}\n"));
    settle();
    save(QStringLiteral("filters_stepper_frame"));
}

TEST_F(GalleryTest, RendersTheTransactionGrid)
{
    load(QStringLiteral("property alias model: model\n"
                        "TransactionGridModel { id: model }\n"
                        "TransactionsDataGrid { anchors.fill: parent; source: model }\n"));
    auto *model = qvariant_cast<TransactionGridModel *>(rootProperty("model"));
    ASSERT_NE(model, nullptr);
    model->setColumns({"transaction_date", "act", "debt", "need_payment"},
                      {"debt", "need_payment"});
    model->setRows({{"2024-03-01", "Ada Ltd", 1234.5, 0.0}, {"2024-03-02", "Beta", -20.0, 5.0}});
    settle();
    save(QStringLiteral("transaction_grid"));
}
