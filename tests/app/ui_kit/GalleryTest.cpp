/*
 * Loads one QML scene with the kit's form elements and photographs it three times: bare, under a
 * confirm dialog and under an options sheet. Each picture is taken after a settle() call, and the
 * modal stack is emptied between the dialog and the sheet so that they don't overlap. The test
 * fails only when a grab or a file write fails.
 */
#include "KitQmlFixture.h"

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
        // QImage::save does not create missing directories, so the folder is made first.
        QDir().mkpath(QStringLiteral(BRANTEL_GALLERY_DIR));
        const QImage image = view->grabWindow();
        // A failed ASSERT returns from save() only; the test body goes on to its next picture.
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QStringLiteral(BRANTEL_GALLERY_DIR "/%1.png").arg(name)));
    }
};

} // namespace

TEST_F(GalleryTest, RendersFieldsButtonsDialogsAndSheets)
{
    // The last line of the scene validates the form once the scene is complete, so the first
    // picture is taken after validation has run.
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
        "  trailing: \"1.234,56 TL\"; noOptions: true }\n"
        " SaveCancelBar { width: parent.width }\n"
        "}\n"
        "Component.onCompleted: helper.validate()\n"));
    settle();
    save(QStringLiteral("form"));
    ModalStack::instance().showAreYouSureDialog({});
    settle();
    save(QStringLiteral("confirm_dialog"));
    ModalStack::instance().closeAll();
    ModalStack::instance().showSheet(kitQmlUrl(QStringLiteral("OptionsSheet.qml")),
                                     {{"titleKey", "actions"},
                                      {"tiles", QVariantList{QVariantMap{{"labelKey", "edit"},
                                                                         {"badgeCount", 3}},
                                                             QVariantMap{{"labelKey", "delete"}}}}});
    settle();
    save(QStringLiteral("options_sheet"));
}
