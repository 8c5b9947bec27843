#include "tutor/RequestBoxRules.h"

#include "common/Dialogs.h"
#include "common/ErrorLog.h"

QList<int> RequestButtonCodes(int style)
{
    using namespace MsgBox;
    switch (style & 0xF) {
    case OkCancel:
        return {Ok, Cancel};
    case AbortRetryIgnore:
        return {Abort, Retry, Ignore};
    case YesNoCancel:
        return {Yes, No, Cancel};
    case YesNo:
        return {Yes, No};
    case RetryCancel:
        return {Retry, Cancel};
    case RecycleDeleteLeave:
        return {RecycleBin, Delete, Leave};
    case DeleteLeave:
        return {Delete, Leave};
    default:
        return {Ok};
    }
}

QString RequestButtonCaption(int code)
{
    switch (code) {
    case MsgBox::Ok:
        return QStringLiteral("OK");
    case MsgBox::Cancel:
        return QStringLiteral("Cancel");
    case MsgBox::Abort:
        return QStringLiteral("&Abort");
    case MsgBox::Retry:
        return QStringLiteral("&Retry");
    case MsgBox::Ignore:
        return QStringLiteral("&Ignore");
    case MsgBox::Yes:
        return QStringLiteral("&Yes");
    case MsgBox::No:
        return QStringLiteral("&No");
    case MsgBox::RecycleBin:
        return QStringLiteral("&Recycle Bin");
    case MsgBox::Delete:
        return QStringLiteral("&Delete");
    case MsgBox::Leave:
        return QStringLiteral("&Leave");
    default:
        return {};
    }
}

QList<RequestButton> RequestButtonsFor(const QList<int>& codes)
{
    QList<RequestButton> buttons;
    for (qsizetype position = 0; position < codes.size(); ++position) {
        const QString caption = RequestButtonCaption(codes.at(position));
        if (caption.isEmpty()) {
            DebugMessage(QStringLiteral("Unknown button type: ") + QString::number(position));
            continue;
        }
        buttons.append({caption, codes.at(position)});
    }
    return buttons;
}

QList<RequestButton> RequestButtons(int style)
{
    return RequestButtonsFor(RequestButtonCodes(style));
}

int RequestDefaultButton(int style, qsizetype count)
{
    if ((style & MsgBox::DefaultButton2) && count >= 2)
        return 1;
    if ((style & MsgBox::DefaultButton3) && count >= 3)
        return 2;
    return 0;
}

RequestGeometry RequestBoxGeometry(const RequestDesign& design, int labelHeight, int count)
{
    RequestGeometry geometry;
    geometry.buttonsTop = design.labelTop + labelHeight + design.gap;
    const int rowWidth = count * design.button.width() + (count - 1) * design.spacing;
    const int start = (design.innerWidth - rowWidth) / 2;
    for (int i = 0; i < count; ++i)
        geometry.buttonLefts.append(start + i * (design.button.width() + design.spacing));
    geometry.innerHeight = geometry.buttonsTop + design.button.height() + design.gap;
    return geometry;
}
