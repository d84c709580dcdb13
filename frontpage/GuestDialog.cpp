/*
 * Collects a guest's name and gender and hands them to the front page's addGuest. Enter in the
 * name and a click on the button both end in BtnTilfoejClick, which closes the dialog only when
 * addGuest returns true.
 */
#include "GuestDialog.h"

#include "app/Kavaro.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"

namespace kv {

GuestDialog::GuestDialog(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVGaest"))
    , app_(app)
{
    setCaption(QStringLiteral("Gæst"));
    setCentred(true);
    setRect({ 0, 0, 330, 170 });
    LblNavn.setCaption(QStringLiteral("Navn"));
    LblNavn.setRect({ 16, 18, 40, 16 });
    EdNavn.setRect({ 64, 14, 250, 24 });
    EdNavn.setMaxLength(NavnLaengde);
    EdNavn.OnKeyPress = [this](QChar& key) { EdNavnKeyPress(key); };
    RGKoen.setCaption(QStringLiteral("Køn"));
    RGKoen.setItems({ QStringLiteral("Mand"), QStringLiteral("Kvinde") });
    RGKoen.setColumns(2);
    RGKoen.setRect({ 16, 50, 298, 44 });
    // A gender chosen, Enter adds the guest.
    RGKoen.OnClick = [this] {
        // While openFrom resets the index to -1, this condition is false, so the focus stays put.
        if (RGKoen.itemIndex() >= 0 && visible())
            BtnTilfoej.setFocus();
    };
    BtnTilfoej.setCaption(QStringLiteral("Tilføj"));
    BtnTilfoej.setMnemonic(u'T');
    BtnTilfoej.setRect({ 16, 110, 130, 33 });
    BtnTilfoej.OnClick = [this] { BtnTilfoejClick(); };
    BtnFortryd.setCaption(QStringLiteral("Fortryd"));
    BtnFortryd.setShortcut(QStringLiteral("Esc"));
    BtnFortryd.setRect({ 184, 110, 130, 33 });
    BtnFortryd.OnClick = [this] { close(); };
}

void GuestDialog::openFrom(tk::Form& opener)
{
    // Clears what an earlier opening left behind, before the form shows.
    EdNavn.setText(QString());
    RGKoen.setItemIndex(-1);
    showFrom(opener);
    EdNavn.setFocus();
}

void GuestDialog::EdNavnKeyPress(QChar& key)
{
    if (key != u'\r')
        return;
    key = QChar();
    if (RGKoen.itemIndex() < 0)
        RGKoen.setFocus();
    else
        BtnTilfoejClick();
}

void GuestDialog::BtnTilfoejClick()
{
    // Without this check, index -1 would reach addGuest as false, the same as "Kvinde" (index 1);
    // only "Mand" (index 0) gives true.
    if (RGKoen.itemIndex() < 0) {
        app_.runtime.dialogs().message(VaelgKoen);
        RGKoen.setFocus();
        return;
    }
    if (!app_.FKVForside->addGuest(EdNavn.text(), RGKoen.itemIndex() == 0)) {
        // The entries stay as typed, ready to be corrected and tried again.
        EdNavn.setFocus();
        return;
    }
    close();
}

} // namespace kv
