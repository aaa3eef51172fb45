/*
 * Offers the kit's services, QML types and viewer routes to the app. Services go into the feature
 * registry and are found through the service locator; QML reaches them as singletons of
 * Brantel.Kit, next to helper objects that are shared by the whole process. The feature entry
 * point gives the registry services, types and routes, while the infrastructure one adds the
 * shell's services and leaves types and routes out.
 */
#include "ui_kit/KitQml.h"

#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/QmlSingletons.h"
#include "platform/SnackbarQueue.h"

#include "shell/LoadingOverlay.h"
#include "shell/MessageStore.h"
#include "shell/ShellFeature.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/Icons.h"
#include "ui_kit/PageLifecycle.h"
#include "ui_kit/PreciseTimer.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/documents/DocumentViewers.h"
#include "ui_kit/documents/PdfPageItem.h"
#include "ui_kit/documents/QrCodeItem.h"
#include "ui_kit/documents/VectorAnimationClip.h"
#include "ui_kit/format/CurrencySymbols.h"
#include "ui_kit/format/KitFormat.h"
#include "ui_kit/forms/FieldRules.h"
#include "ui_kit/forms/FormField.h"
#include "ui_kit/forms/FormHelper.h"
#include "ui_kit/forms/FormStep.h"
#include "ui_kit/forms/MultiStepController.h"
#include "ui_kit/forms/RecordForm.h"
#include "ui_kit/lists/ListHelpers.h"
#include "ui_kit/lists/ListSearchModel.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/SearchDebounce.h"
#include "ui_kit/lists/TransactionGridModel.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/CountdownConfirmation.h"
#include "ui_kit/modals/FocusTrap.h"
#include "ui_kit/modals/KitThrottles.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/TapToDismissKeyboard.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace brantel {

namespace {

constexpr const char *uri = "Brantel.Kit";

// One object for every engine of the process (the app's window, and each test's), for the
// kit's stateless helpers.
template<typename T> void registerProcessSingleton(const char *name, T &object)
{
    // The same object serves several engines, so none of them may delete it; by default a QML
    // engine owns what a singleton callback returns.
    QJSEngine::setObjectOwnership(&object, QJSEngine::CppOwnership);
    // The callback keeps this pointer for as long as the type is registered, so callers must pass
    // an object that outlives every engine using it.
    T *shared = &object;
    qmlRegisterSingletonType<T>(
        uri, 1, 0, name, [shared](QQmlEngine *, QJSEngine *) -> QObject * { return shared; });
}

void offerKitInfrastructure(FeatureRegistry &registry)
{
    // Navigator and SnackbarQueue are looked up when the factory runs, not at this registration,
    // so they need to be available only by then.
    registry.infrastructure<ModalStack>([] {
        ServiceLocator &locator = serviceLocator();
        return std::make_unique<ModalStack>(locator.get<Navigator>(), locator.get<SnackbarQueue>());
    });
    registry.infrastructure<TopBarSources>();
    registry.infrastructure<CurrencySymbols>();
    // Made on its first lookup, once the app's messages are registered.
    registry.infrastructure<DocumentViewers>(
        [] { return std::make_unique<DocumentViewers>(serviceLocator().get<MessageStore>()); });
}

} // namespace

void registerKitQmlTypes()
{
    // QML type registrations belong to the process, not to one engine, so a second call, as from
    // another test in the same process, has nothing to add.
    static bool done = false;
    if (done)
        return;
    done = true;
    registerLocatorSingleton<LoadingOverlay>(uri, "LoadingOverlay");
    registerLocatorSingleton<ModalStack>(uri, "Modals");
    // Static because the singleton callback keeps a pointer to it after this function returns; the
    // same holds for the other static helpers below.
    static KitThrottles throttles;
    registerProcessSingleton("Throttles", throttles);
    static FieldRules rules;
    registerProcessSingleton("Rules", rules);
    static ListHelpers lists;
    registerProcessSingleton("Lists", lists);
    registerLocatorSingleton<TopBarSources>(uri, "TopBarSources");
    registerLocatorSingleton<CurrencySymbols>(uri, "CurrencySymbols");
    registerLocatorSingleton<DocumentViewers>(uri, "Viewers");
    qmlRegisterType<QrCodeItem>(uri, 1, 0, "QrCode");
    qmlRegisterType<PdfPageItem>(uri, 1, 0, "PdfPage");
    qmlRegisterType<TransactionGridModel>(uri, 1, 0, "TransactionGridModel");
    static IconTable iconTable;
    registerProcessSingleton("Icons", iconTable);
    static KitFormat format;
    registerProcessSingleton("Format", format);
    qmlRegisterType<FormHelper>(uri, 1, 0, "FormHelper");
    // Uncreatable types can be named in QML, but an attempt to create one there fails with the
    // message given here.
    qmlRegisterUncreatableType<RecordForm>(uri, 1, 0, "RecordForm",
                                           QStringLiteral("a view model owns its forms"));
    // Exposes the enums through the meta-object that Q_NAMESPACE declares, so QML can write
    // Enums.CurrencyType.TRY; there is no object behind the name.
    qmlRegisterUncreatableMetaObject(enums::staticMetaObject, uri, 1, 0, "Enums",
                                     QStringLiteral("the app's enums"));
    qmlRegisterType<FormStep>(uri, 1, 0, "FormStep");
    qmlRegisterType<PageLifecycle>(uri, 1, 0, "PageLifecycle");
    qmlRegisterType<PreciseTimer>(uri, 1, 0, "PreciseTimer");
    qmlRegisterType<MultiStepController>(uri, 1, 0, "MultiStepController");
    qmlRegisterType<FormField>(uri, 1, 0, "FormField");
    qmlRegisterType<FocusTrap>(uri, 1, 0, "FocusTrap");
    // KitFocus hands out its own shared object, so none is made here.
    registerProcessSingleton("KitFocus", KitFocus::instance());
    qmlRegisterType<TapToDismissKeyboard>(uri, 1, 0, "TapToDismissKeyboard");
    qmlRegisterType<ListSearchModel>(uri, 1, 0, "ListSearchModel");
    qmlRegisterType<SearchDebounce>(uri, 1, 0, "SearchDebounce");
    qmlRegisterType<RecordListModel>(uri, 1, 0, "RecordListModel");
    qmlRegisterType<VectorAnimationClip>(uri, 1, 0, "VectorAnimationClip");
    qmlRegisterUncreatableType<ModalRoute>(uri, 1, 0, "ModalRoute",
                                           QStringLiteral("opened through Modals"));
    qmlRegisterUncreatableType<ConfirmDialogState>(uri, 1, 0, "ConfirmDialogState",
                                                   QStringLiteral("made by Modals.confirm"));
    qmlRegisterUncreatableType<CountdownConfirmation>(
        uri, 1, 0, "CountdownConfirmation", QStringLiteral("made by Modals.countdownConfirm"));
}

void registerKitInfrastructure(FeatureRegistry &registry)
{
    // This entry point is used without the shell's feature, so it has to bring the shell's
    // services itself; registerKitFeature leaves them to that feature.
    registerShellInfrastructure(registry);
    offerKitInfrastructure(registry);
}

void registerKitFeature(FeatureRegistry &registry)
{
    offerKitInfrastructure(registry);
    // Passed as a function for the registry to call; its own guard makes any repeated call return
    // at once.
    registry.qmlTypes(registerKitQmlTypes);
    // kitQmlUrl puts the module's resource folder in front, so only file names stand here: /viewer
    // leads to ViewerPage.qml in Brantel/Kit.
    registry.route(QStringLiteral("/viewer"), kitQmlUrl(QStringLiteral("ViewerPage.qml")));
    registry.route(QStringLiteral("/html-viewer"), kitQmlUrl(QStringLiteral("HtmlViewerPage.qml")));
    registry.route(QStringLiteral("/qr-viewer"), kitQmlUrl(QStringLiteral("QrViewerPage.qml")));
    registry.route(QStringLiteral("/divd-pdf-viewer"),
                   kitQmlUrl(QStringLiteral("DivdPdfViewerPage.qml")));
}

} // namespace brantel
