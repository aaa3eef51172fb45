import QtQuick
import Brantel.Shell
import Brantel.Kit

// The marketplace's wordmark: "trendyol" or "hepsiburada" in its own colour.
Text {
    id: logo
    property string name: "trendyol"
    text: logo.name
    color: logo.name === "hepsiburada" ? AppTheme.hepsiburadaInk : AppTheme.trendyolInk
    font.pixelSize: AppTheme.fontLead
    font.weight: Font.Bold
}
