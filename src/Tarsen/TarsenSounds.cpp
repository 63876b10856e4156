/*
 * Gives the interface and item sounds their resource names, so that other code refers to a symbol
 * instead of a string. Single sounds come first, then a table whose first index picks a pair and
 * whose second, 0 or 1, picks a member. The table is read by position, so its rows must not be
 * sorted or have repeats removed. The include has to stay above the definitions: a const object at
 * namespace scope is private to its file unless an extern declaration comes before it.
 */
#include "Tarsen/TarsenSounds.h"

const CResRef g_resButtonPress("GAM_09");
const CResRef g_resButtonRightPress("GAM_10");
const CResRef g_resPopupOpen("GAM_03");
const CResRef g_resPopupClose("GAM_04");
const CResRef g_resPageTurn("GAM_06");
// Two separate symbols, not a row of the pair table, though their names differ only in the last
// letter.
const CResRef g_resItemDefault1("GAM_21A");
const CResRef g_resItemDefault2("GAM_21B");
// From here on the symbol repeats the resource name, so pointing one at another sound would make
// its symbol misleading; those above are named for a use and can change freely.
const CResRef g_resGam05("GAM_05");
const CResRef g_resGam07("GAM_07");
// Three names, each followed by a variant with a "1" at the end.
const CResRef g_resGam12A("GAM_12A");
const CResRef g_resGam12A1("GAM_12A1");
const CResRef g_resGam12B("GAM_12B");
const CResRef g_resGam12B1("GAM_12B1");
const CResRef g_resGam12D("GAM_12D");
const CResRef g_resGam12D1("GAM_12D1");

// The boot pair has the same name for both members, and the last five pairs repeat the
// names of other kinds: the item kinds they serve sound alike.
const CResRef g_aItemSounds[TARSEN_ITEM_SOUND_PAIRS][2] = {
    {"G_SmMtl1", "G_SmMtl2"}, {"G_Book1", "G_Book2"},   {"G_Neck1", "G_Neck2"},   {"G_Lethr1", "G_Lethr2"},
    {"G_Chain1", "G_Chain2"}, {"G_Plate1", "G_Plate2"}, {"G_Belt1", "G_Belt2"},   {"G_Glove1", "G_Glove2"},
    {"G_Boot1", "G_Boot1"},   {"G_Arrw1", "G_Arrw2"},   {"G_Helm1", "G_Helm2"},   {"G_Key1", "G_Key2"},
    {"G_Potn1", "G_Potn2"},   {"G_Scrol1", "G_Scrol2"}, {"G_Bullt1", "G_Bullt2"}, {"G_Bow1", "G_Bow2"},
    {"G_Daggr1", "G_Daggr2"}, {"G_Mace1", "G_Mace2"},   {"G_Sling1", "G_Sling2"}, {"G_HalB1", "G_HalB2"},
    {"G_Hammr1", "G_Hammr2"}, {"G_Axe1", "G_Axe2"},     {"G_Flail1", "G_Flail2"}, {"G_Cloak1", "G_Cloak2"},
    {"G_Gold1", "G_Gold2"},   {"G_Gem1", "G_Gem2"},     {"G_Spear1", "G_Spear2"}, {"G_Staff1", "G_Staff2"},
    {"G_Wand1", "G_Wand2"},   {"G_CrosB1", "G_CrosB2"}, {"G_MStar1", "G_MStar2"}, {"G_SmSwd1", "G_SmSwd2"},
    {"G_LgSwd1", "G_LgSwd2"}, {"G_Ring1", "G_Ring2"},   {"G_B_Arm1", "G_B_Arm2"}, {"G_B_Shd1", "G_B_Shd2"},
    {"G_B_Wpn1", "G_B_Wpn2"}, {"G_Bolt1", "G_Bolt2"},   {"G_Brokn1", "G_Brokn2"}, {"G_Buckr1", "G_Buckr2"},
    {"G_Cand1", "G_Cand2"},   {"G_Child1", "G_Child2"}, {"G_Club1", "G_Club2"},   {"G_Dart1", "G_Dart2"},
    {"G_Fem1", "G_Fem2"},     {"G_Keys1", "G_Keys2"},   {"G_LgSld1", "G_LgSld2"}, {"G_Male1", "G_Male2"},
    {"G_MdSld1", "G_MdSld2"}, {"G_Papr1", "G_Papr2"},   {"G_Rod1", "G_Rod2"},     {"G_Skull1", "G_Skull2"},
    {"G_SmSld1", "G_SmSld2"}, {"G_Spidr1", "G_Spidr2"}, {"G_Tele1", "G_Tele2"},   {"G_Wine1", "G_Wine2"},
    {"G_Lethr1", "G_Lethr2"}, {"G_Cand1", "G_Cand2"},   {"G_Sling1", "G_Sling2"}, {"G_Glove1", "G_Glove2"},
    {"G_Glove1", "G_Glove2"},
};
