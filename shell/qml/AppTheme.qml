pragma Singleton
import QtQuick
import Brantel.Shell

// The one set of colours and sizes of every page, named by role. The only QML file that
// holds colour values or size numbers of its own (tests/tools/test_theme.py checks this).
QtObject {
    // Text and marks.
    readonly property color ink: "#383644"
    readonly property color strongInk: "#000000"
    readonly property color muted: "#8E8E93"
    readonly property color inactive: "#9C99AC"
    readonly property color secondaryText: "#80070414"
    readonly property color hint: "#7F070414"
    readonly property color caption: "#BF070414"
    readonly property color errorInk: "#F44336"
    readonly property color inkOnPrimary: "#FFFFFF"

    // Brand and state colours.
    readonly property color accent: "#37B08B"
    readonly property color badge: "#DF4D79"
    // What warns of a step that cannot be undone (the deletion of the account).
    readonly property color alert: "#DF4D79"
    readonly property color primary: "#3D24A1"
    readonly property color action: "#492AC6"
    readonly property color amber: "#FFC01E"

    // Surfaces, fills and lines.
    readonly property color surface: "#FFFFFF"
    readonly property color splashSurface: "#F6F4FE"
    readonly property color viewerSurface: "#F5F5F5"
    readonly property color idleFill: "#EEEDF3"
    readonly property color disabledFill: "#DDDDDD"
    readonly property color subtleFill: "#1A070414"
    readonly property color divider: "#1A070414"
    readonly property color border: "#D7D7DA"
    readonly property color tileBorder: "#607D8B"
    readonly property color pressHighlight: "#1F000000"
    readonly property color scrim: "#33000000"
    // Beside a dialog that holds the whole app.
    readonly property color modalBarrier: "#8A000000"
    // A row that cannot be chosen again; the header of a balance table.
    readonly property color unavailableFill: "#EFEFEF"
    readonly property color balanceHeader: "#DEF4F7"

    // The home dashboard's balance tiles, each its own tint.
    readonly property color tileExpenses: "#1A37B08B"
    readonly property color tileIncomes: "#FBF8DD"
    readonly property color tileActDebt: "#FFF0E2"
    readonly property color tileActCredit: "#FFECF0"
    readonly property color tileBank: "#EDECFF"
    readonly property color tileCash: "#ECFFEE"

    // The tax office home's debt cards: overdue, paid, and anything else.
    readonly property color debtOverdue: "#EF0E10"
    readonly property color debtPaid: "#0C818F"
    readonly property color debtWaiting: "#147EA2"

    // The chip of an address type (AddressTypes wire values): delivery and contact amber,
    // invoice and anything else the badge colour.
    function addressTypeColor(type) {
        return type === 20 || type === 30 ? amber : badge
    }

    function withAlpha(base, alpha) {
        return Qt.rgba(base.r, base.g, base.b, alpha)
    }

    // n units of the screen's height factor; the kit's geometry is drawn in these units.
    function s(n) {
        const factor = ScreenScale.heightFactor
        return n * (factor > 0 ? factor : 1)
    }

    // The widest the pages and sheets grow: a wide window keeps them in a centred column of
    // this width, so rows stay readable; a narrow one is filled as before.
    readonly property real pageColumnMaxWidth: s(600)

    // The ring of the control that holds the keyboard: a line in the action colour around a
    // light one, so that it shows on a light surface, on the primary bar and on a filled button.
    readonly property color focusRing: action
    readonly property color focusRingInner: surface
    readonly property real focusRingWidth: s(2)

    // Spacing units, radii and text sizes, scaled.
    readonly property real spaceXxs: s(2)
    readonly property real spaceXs: s(4)
    readonly property real spaceS: s(8)
    readonly property real spaceM: s(12)
    readonly property real spaceL: s(16)
    readonly property real spaceXl: s(24)
    readonly property real spaceXxl: s(32)

    readonly property real radiusS: s(4)
    readonly property real radiusM: s(8)
    readonly property real radiusL: s(12)
    readonly property real radiusXl: s(16)

    readonly property real fontMicro: s(8)
    readonly property real fontTiny: s(10)
    readonly property real fontCaption: s(12)
    readonly property real fontBody: s(14)
    readonly property real fontLead: s(16)
    readonly property real fontTitle: s(18)
    readonly property real fontHeading: s(20)
    readonly property real fontLarge: s(22)
    readonly property real fontXLarge: s(24)
    readonly property real fontDisplay: s(32)
    readonly property real fontHero: s(96)

    // Element sizes, named by what they size. Pages use these names, never s(<number>).
    // A gap between the spacing steps: the inset of dialogs and cards' strips.
    readonly property real spaceXsPlus: s(6)
    readonly property real gutter: s(20)
    readonly property real spaceXxxl: s(40)
    // Controls and rows.
    readonly property real controlHeight: s(48)
    readonly property real compactControlHeight: s(36)
    readonly property real chipHeight: s(28)
    readonly property real tagHeight: s(22)
    readonly property real rowHeight: s(56)
    readonly property real compactRowHeight: s(44)
    readonly property real tileRowHeight: s(52)
    readonly property real tallRowHeight: s(72)
    readonly property real bottomBarHeight: s(72)
    readonly property real actionWidth: s(64)
    readonly property real pillRadius: s(18)
    // A card's coloured strip and a sheet's grab handle.
    readonly property real stripeWidth: s(4)
    readonly property real handleLength: s(70)
    readonly property real handleThickness: s(4)
    // Icons drawn in the icon font or as images.
    readonly property real iconS: s(18)
    readonly property real iconM: s(20)
    readonly property real iconL: s(24)
    readonly property real iconXl: s(28)
    // Drags: how far a pull reloads, how far a swipe must go before it counts.
    readonly property real pullToReload: s(80)
    readonly property real swipeThreshold: s(12)
    // Widths and heights of a few layouts.
    readonly property real dialogWidth: s(360)
    readonly property real labelColumnWidth: s(150)
    readonly property real buttonMinWidth: s(120)
    readonly property real designHeight: s(750)

    // Sizes of one feature's own layouts, each feature's names in its block.
    // invoices
    // The bar in an invoice's status colour on its details sheet; the quick run's result bar.
    readonly property real invoiceStatusBarLength: s(70)
    readonly property real invoiceStatusBarThickness: s(6)
    readonly property real quickResultBarThickness: s(4)
    // The round mark beside the quick run's summary.
    readonly property real quickResultMarkSize: s(32)
    // The drafts page's signing progress bar.
    readonly property real signProgressThickness: s(6)
    // Above and below the texts of a line's card and of an other-tax row.
    readonly property real itemRowPadding: s(10)
    // The items step's header; the totals panel's lines and its last, the total.
    readonly property real itemsHeaderHeight: s(32)
    readonly property real invoiceSubtotalLineHeight: s(22)
    readonly property real invoiceTotalLineHeight: s(28)

    // stock, company
    // A compact or bordered card's room above and below its content, together.
    readonly property real compactCardPadding: s(20)
    // The stock balance table's header and its rows.
    readonly property real balanceHeaderHeight: s(36)
    readonly property real balanceRowHeight: s(32)
    // How far the balance list is pulled down before it reloads.
    readonly property real balancePullToReload: s(60)
    // A receipt type's glyph, and the room its tile's two glyphs take beside the texts.
    readonly property real receiptGlyphSize: s(22)
    readonly property real receiptTypeGlyphsWidth: s(72)
    // The price picker of a price definition's item.
    readonly property real priceSelectorHeight: s(32)
    // The dot that tells whether a price definition is active.
    readonly property real statusDotSize: s(12)
    // The company button at its widest, and the company list sheet.
    readonly property real companySwitchMaxWidth: s(260)
    readonly property real companyListHeight: s(480)

    // acts, home, session
    // The act list's export choice buttons; the act filter's balance and type chips.
    readonly property real actExportButtonHeight: s(44)
    readonly property real actFilterBalanceChipWidth: s(110)
    readonly property real actFilterTypeChipWidth: s(150)
    // An act card of the merge sheet; the tap strip over an act card's balance line.
    readonly property real actMergeCardHeight: s(72)
    readonly property real actBalanceTapHeight: s(24)
    // A line of the act form's additional e-mails.
    readonly property real actEmailRowHeight: s(40)
    // Home: the summary's date range box, a balance tile, the last transactions' header and rows.
    readonly property real homeDateRangeWidth: s(150)
    readonly property real homeTileHeight: s(84)
    readonly property real homeSectionHeaderHeight: s(40)
    readonly property real lastTransactionRowHeight: s(64)
    // Where the empty notification list says so; the side menu's avatar and entry icons.
    readonly property real notificationsEmptyTop: s(120)
    // A notification row's divider, unread dot and swiped-open action; its message dialog's
    // barrier and close bar.
    readonly property real notificationDividerThickness: 0.8
    readonly property real notificationDotSize: s(10)
    readonly property real notificationActionRadius: s(10)
    readonly property color notificationScrim: "#80070414"
    readonly property real notificationCloseBarHeight: s(50)
    readonly property real sideMenuAvatarSize: s(72)
    readonly property real sideMenuIconTileSize: s(36)
    // The card under home's bottom navigation entries: raised by elevation 1 (a shadow above
    // its edge), with a notch cut around the floating button that sits on its edge.
    readonly property color homeBarFill: "#F0F0F0"
    readonly property color homeBarShadow: "#29000000"
    readonly property real homeBarShadowHeight: 3
    readonly property real homeBarNotchMargin: 4
    // The tax office login's logo and captcha picture.
    readonly property real divdLogoHeight: s(72)
    readonly property real divdCaptchaHeight: s(48)
    // Marketplace: the wordmarks of the two marketplaces, a status dot and the width of an
    // order row's tick box.
    readonly property color trendyolInk: "#F27A1A"
    readonly property color hepsiburadaInk: "#FF6000"
    readonly property real marketplaceMarkSize: s(12)
    readonly property real marketplaceCheckSize: s(36)
    // The despatch match pages' room under the last row for the floating match button.
    readonly property real despatchMatchButtonRoom: s(72)

    // The same roles unscaled, for the shell's own surfaces drawn in plain pixels.
    component FixedSizes: QtObject {
        readonly property real spaceM: 12
        readonly property real spaceL: 16
        readonly property real spaceXl: 24
        readonly property real radiusS: 4
        readonly property real radiusM: 8
        readonly property real radiusL: 12
        readonly property real fontBody: 14
        readonly property real fontLead: 16
        readonly property real fontTitle: 18
        readonly property real fontXLarge: 24
        readonly property real fontIcon: 28
    }
    readonly property FixedSizes fixed: FixedSizes {}
}
