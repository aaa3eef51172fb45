/*
 * Turns one despatch into the entries of its row's action sheet, and gives the document types it
 * can be shared as. Both row menus work alike: the status is first reduced to a few flags, then a
 * fixed list is filled in which each entry ends with a value telling whether it can be chosen. An
 * entry is greyed and not left out, so the order stays the same whatever the status. The action
 * strings tie an entry to the step that runs for it, so the two must change together.
 */
#include "features/despatch/DespatchRowMenus.h"

#include "api/records/company/DocumentFileOutputTypes.h"
#include "api/records/despatch/ReceiptAdviceStatuses.h"
#include "ui_kit/Icons.h"

namespace brantel {

namespace {

using Status = api::DespatchStatuses;

// Without a status the answer is false, so entries that rest on a negated test, such as
// "previewDocument", stay enabled for such a despatch.
bool is(const api::DespatchDto &despatch, std::initializer_list<Status> statuses)
{
    const auto &status = despatch.status();
    if (!status)
        return false;
    for (Status wanted : statuses)
        if (*status == wanted)
            return true;
    return false;
}

} // namespace

// A despatch in WaitingConfirmation, for example, gets "previewDocument", "reject", "confirm" and
// "details"; its other entries are greyed.
std::vector<MenuEntry> incomingDespatchRowMenuEntries(const api::DespatchDto &despatch)
{
    const bool draft = is(despatch, {Status::Draft});
    const bool waiting = is(despatch, {Status::WaitingConfirmation});
    // The two preview entries take this flag and its opposite, so exactly one of them is enabled.
    const bool draftOrSaved = is(despatch, {Status::Draft, Status::Saved});
    return {
        {"edit", "edit", icons::glyph("edit"), draft},
        {"delete", "delete", icons::glyph("delete"), draft},
        {"preview", "preview", icons::glyph("visibility"), draftOrSaved},
        {"previewDocument", "preview", icons::glyph("picture_as_pdf"), !draftOrSaved},
        {"previewReceipt", "preview_receipt", icons::glyph("receipt"),
         is(despatch, {Status::PartiallyAccepted})},
        {"sign", "sign", icons::glyph("verified_user"), draft},
        {"reject", "reject_despatch", icons::glyph("block"), waiting},
        {"rematch", "rematch_stocks_or_services", icons::glyph("compare_arrows"),
         !is(despatch, {Status::Draft, Status::Saved, Status::WaitingConfirmation})},
        {"confirm", "confirm_despatch", icons::glyph("done_all"), waiting},
        {"import", "proccess", icons::glyph("move_to_inbox"),
         is(despatch, {Status::WaitingImport})},
        {"details", "despatch_details", icons::glyph("info"), true},
    };
}

std::vector<MenuEntry> outgoingDespatchRowMenuEntries(const api::DespatchDto &despatch)
{
    const bool draft = is(despatch, {Status::Draft});
    const bool saved = is(despatch, {Status::Saved});
    const bool draftOrSaved = draft || saved;
    // Splits the two receipt entries: while the advice waits for import only "processReceipt" is
    // enabled, and "previewReceipt" needs an answered despatch whose advice is not waiting.
    const bool receiptWaiting
        = despatch.receiptAdviceStatus() == api::ReceiptAdviceStatuses::WaitingImport;
    const bool answered = is(despatch,
                             {Status::Accepted, Status::PartiallyAccepted,
                              Status::AutomaticallyAccepted, Status::Rejected});
    // The list may be missing as well as empty, so its presence is tested before its size; either
    // case greys "previewInvoice".
    const auto &invoices = despatch.correlatedInvoiceIds();
    const bool paper = despatch.scenario() == api::DespatchScenarios::Paper;
    return {
        {"edit", "edit", icons::glyph("edit"), draft},
        {"preview", "preview", icons::glyph("visibility"), draftOrSaved},
        {"previewDocument", "preview", icons::glyph("picture_as_pdf"), !draftOrSaved},
        {"previewInvoice", "preview_invoice", icons::glyph("description"),
         invoices && invoices->size() > 0},
        {"sign", "sign", icons::glyph("verified_user"), draft},
        {"delete", "delete", icons::glyph("delete"), draft},
        {"send", "despatch_send_to_provider", icons::glyph("send"), saved},
        {"setAsDraft", "despatch_set_saved_as_draft", icons::glyph("undo"), saved},
        {"previewReceipt", "preview_receipt", icons::glyph("receipt"), answered && !receiptWaiting},
        {"processReceipt", "process_receipt", icons::glyph("done"), receiptWaiting},
        {"share", "share", icons::glyph("share"), !paper && !draftOrSaved},
        {"repeat", "repeat", icons::glyph("repeat"), true},
        {"details", "despatch_details", icons::glyph("info"), true},
    };
}

std::vector<MenuEntry> despatchShareEntries()
{
    using Type = api::DocumentFileOutputTypes;
    // The action of a menu entry is text, so the enum's number is written as decimal digits.
    const auto action = [](Type type) { return QString::number(int(type)); };
    return {{action(Type::Ubl), "share_as_ubl", icons::glyph("code")},
            {action(Type::Html), "share_as_html", icons::glyph("description")},
            {action(Type::Pdf), "share_as_pdf", icons::glyph("picture_as_pdf")},
            {action(Type::Image), "share_as_image", icons::glyph("image")}};
}

} // namespace brantel
