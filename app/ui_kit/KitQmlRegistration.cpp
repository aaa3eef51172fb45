/*
 * Fills the QML module Brantel.Kit 1.0 with three sorts of names: singletons that are one C++
 * object shared by all engines, types that QML may create, and types that QML may name but only
 * receive from C++. registerKitQmlTypes() does all of it once, and has to run before QML that
 * imports the module is loaded.
 */
#include "KitQml.h"

#include "AppEnums.h"
#include "ConfirmDialogState.h"
#include "CountdownConfirmation.h"
#include "DocumentViewers.h"
#include "FieldRules.h"
#include "FormField.h"
#include "FormHelper.h"
#include "FormStep.h"
#include "KitFormat.h"
#include "KitThrottles.h"
#include "ListHelpers.h"
#include "ListSearchModel.h"
#include "LoadingOverlay.h"
#include "ModalRoute.h"
#include "ModalStack.h"
#include "MultiStepController.h"
#include "PageLifecycle.h"
#include "QrCodeItem.h"
#include "RecordListModel.h"
#include "SearchDebounce.h"
#include "VectorAnimationClip.h"
#include "TopBarSources.h"
#include "TransactionGridModel.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace brantel {

namespace {

constexpr const char *uri = "Brantel.Kit";

// One object for every engine of the process (the app's window, and each test's).
template<typename T> void registerProcessSingleton(const char *name, T &object)
{
    // An engine would otherwise take over the object its factory returns and delete it, though it
    // is shared with other engines and was not made for this one.
    QJSEngine::setObjectOwnership(&object, QJSEngine::CppOwnership);
    // The factory runs after this function has returned, once for each engine that uses the name,
    // so it keeps a plain pointer. The object must therefore outlive those engines.
    T *shared = &object;
    qmlRegisterSingletonType<T>(
        uri, 1, 0, name, [shared](QQmlEngine *, QJSEngine *) -> QObject * { return shared; });
}

} // namespace

void registerKitQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerProcessSingleton("LoadingOverlay", LoadingOverlay::instance());
    registerProcessSingleton("Modals", ModalStack::instance());
    // Static because the registration keeps its address; a plain local would leave a dangling
    // pointer on return. The same holds for rules, lists and format below.
    static KitThrottles throttles;
    registerProcessSingleton("Throttles", throttles);
    static FieldRules rules;
    registerProcessSingleton("Rules", rules);
    static ListHelpers lists;
    registerProcessSingleton("Lists", lists);
    registerProcessSingleton("TopBarSources", TopBarSources::instance());
    registerProcessSingleton("Viewers", DocumentViewers::instance());
    qmlRegisterType<QrCodeItem>(uri, 1, 0, "QrCode");
    qmlRegisterType<TransactionGridModel>(uri, 1, 0, "TransactionGridModel");
    static KitFormat format;
    registerProcessSingleton("Format", format);
    qmlRegisterType<FormHelper>(uri, 1, 0, "FormHelper");
    // A meta-object registered this way gives QML the enum values only; the text is the error
    // shown when QML tries to create an Enums object.
    qmlRegisterUncreatableMetaObject(enums::staticMetaObject, uri, 1, 0, "Enums",
                                     QStringLiteral("the app's enums"));
    qmlRegisterType<FormStep>(uri, 1, 0, "FormStep");
    qmlRegisterType<PageLifecycle>(uri, 1, 0, "PageLifecycle");
    qmlRegisterType<MultiStepController>(uri, 1, 0, "MultiStepController");
    qmlRegisterType<FormField>(uri, 1, 0, "FormField");
    qmlRegisterType<ListSearchModel>(uri, 1, 0, "ListSearchModel");
    qmlRegisterType<SearchDebounce>(uri, 1, 0, "SearchDebounce");
    qmlRegisterType<RecordListModel>(uri, 1, 0, "RecordListModel");
    qmlRegisterType<VectorAnimationClip>(uri, 1, 0, "VectorAnimationClip");
    // The name lets QML use the type for properties and its enums, while writing ModalRoute as an
    // element fails with this text.
    qmlRegisterUncreatableType<ModalRoute>(uri, 1, 0, "ModalRoute",
                                           QStringLiteral("opened through Modals"));
    qmlRegisterUncreatableType<ConfirmDialogState>(uri, 1, 0, "ConfirmDialogState",
                                                   QStringLiteral("made by Modals.confirm"));
    qmlRegisterUncreatableType<CountdownConfirmation>(
        uri, 1, 0, "CountdownConfirmation", QStringLiteral("made by Modals.countdownConfirm"));
}

} // namespace brantel
