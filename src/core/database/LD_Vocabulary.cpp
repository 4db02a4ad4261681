/*
 * Supplies the vocabulary's chunk table and schema, and hands out per-shop and per-inn views onto
 * its texts. The constexpr term table drives everything. MakeSchema expands it into one string row
 * per entry, whose address is the texts_ slot indexed by that term's chunk ID, and VocabularyTerms
 * exposes the same table to callers. Shop and Inn turn a type number into the first chunk ID of
 * that type's message run, and the returned views add a message number to it on each lookup.
 */
#include "core/database/LD_Vocabulary.h"

#include <utility>

namespace tessaly {

namespace {

// Entries run in ascending chunk ID with gaps. A chunk ID with no entry has no schema row, and its
// texts_ slot stays unused. The highest ID, 153, equals kLastChunk, so every ID indexes texts_
// directly.
constexpr VocabularyTerm kTerms[] = {
    {2, "preemptive", "Chance for Preemptive Attack", 50},
    {4, "escapeFailed", "Failed to Escape", 50},
    {5, "victory", "Victory", 50},
    {6, "defeat", "Annihilated", 50},
    {7, "experienceEarned", "Experience Earned", 38},
    {8, "moneyObtainedBefore", "Money Obtained", 20},
    {9, "moneyObtainedAfter", "Money Obtained", 20},
    {10, "itemObtained", "Obtain Item", 30},
    {11, "unnamed11", "", 0},
    {12, "unnamed12", "", 0},
    {13, "unnamed13", "", 0},
    {14, "unnamed14", "", 0},
    {15, "unnamed15", "", 0},
    {16, "unnamed16", "", 0},
    {17, "unnamed17", "", 0},
    {18, "unnamed18", "", 0},
    {19, "unnamed19", "", 0},
    {20, "unnamed20", "", 0},
    {21, "unnamed21", "", 0},
    {22, "unnamed22", "", 0},
    {23, "unnamed23", "", 0},
    {24, "unnamed24", "", 0},
    {25, "unnamed25", "", 0},
    {26, "unnamed26", "", 0},
    {27, "unnamed27", "", 0},
    {28, "unnamed28", "", 0},
    {29, "unnamed29", "", 0},
    {30, "unnamed30", "", 0},
    {31, "unnamed31", "", 0},
    {32, "unnamed32", "", 0},
    {33, "unnamed33", "", 0},
    {34, "unnamed34", "", 0},
    {35, "unnamed35", "", 0},
    {36, "levelUp", "Level Up", 16},
    {37, "skillLearned", "Learning a new skill", 26},
    {38, "battleStart", "Battle Start", 30},
    {39, "attackFailed", "Attack Failed", 8},
    {41, "shopA.chooseAction", "Choose Action", 50},
    {42, "shopA.chooseActionAgain", "Choose Action (after first time)", 50},
    {43, "shopA.buy", "Buy", 12},
    {44, "shopA.sell", "Sell", 12},
    {45, "shopA.cancel", "Cancel", 12},
    {46, "shopA.purchasing", "Purchasing Item", 50},
    {47, "shopA.numberToBuy", "Number of Items to purchase", 50},
    {48, "shopA.purchaseDone", "Purchase completed", 50},
    {49, "shopA.itemToSell", "Selling Item", 50},
    {50, "shopA.numberToSell", "Number of items to sell", 50},
    {51, "shopA.saleDone", "Sale completed", 50},
    {54, "shopB.chooseAction", "Choose Action", 50},
    {55, "shopB.chooseActionAgain", "Choose Action (after first time)", 50},
    {56, "shopB.buy", "Buy", 12},
    {57, "shopB.sell", "Sell", 12},
    {58, "shopB.cancel", "Cancel", 12},
    {59, "shopB.purchasing", "Buying Item", 50},
    {60, "shopB.numberToBuy", "Number of Items to buy", 50},
    {61, "shopB.purchaseDone", "Finish buying", 50},
    {62, "shopB.itemToSell", "Choose item to sell", 50},
    {63, "shopB.numberToSell", "Choose how much to sell", 50},
    {64, "shopB.saleDone", "Finished Selling", 50},
    {67, "shopC.chooseAction", "Choose Action", 50},
    {68, "shopC.chooseActionAgain", "Choose Action (after first time)", 50},
    {69, "shopC.buy", "Buy", 12},
    {70, "shopC.sell", "Sell", 12},
    {71, "shopC.cancel", "Cancel", 12},
    {72, "shopC.purchasing", "Buying Item", 50},
    {73, "shopC.numberToBuy", "Number of Items to buy", 50},
    {74, "shopC.purchaseDone", "Finish buying", 50},
    {75, "shopC.itemToSell", "Choose item to sell", 50},
    {76, "shopC.numberToSell", "Choose how much to sell", 50},
    {77, "shopC.saleDone", "Finished Selling", 50},
    {80, "innA.choiceBefore", "Inn Choice", 16},
    {81, "innA.choiceMiddle", "Inn Choice", 20},
    {82, "innA.choiceAfter", "Inn Choice", 50},
    {83, "innA.stay", "Stay", 12},
    {84, "innA.leave", "Leave", 12},
    {85, "innB.choiceBefore", "Inn Choice", 16},
    {86, "innB.choiceMiddle", "Inn Choice", 20},
    {87, "innB.choiceAfter", "Inn Choice", 50},
    {88, "innB.stay", "Stay", 12},
    {89, "innB.leave", "Leave", 12},
    {92, "possession", "Possession", 16},
    {93, "equippedCount", "Equipped Count", 16},
    {95, "currency", "Currency", 6},
    {101, "fight", "Fight", 10},
    {102, "autobattle", "Autobattle", 10},
    {103, "escape", "Escape", 10},
    {104, "unnamed104", "", 0},
    {105, "unnamed105", "", 0},
    {106, "items", "Items", 10},
    {107, "skills", "Skills", 10},
    {108, "equipment", "Equipment", 12},
    {110, "save", "Save", 12},
    {112, "endGame", "End Game", 12},
    {114, "newGame", "New Game", 16},
    {115, "continueGame", "Continue", 16},
    {117, "shutdown", "Shutdown", 16},
    {118, "status", "Status", 12},
    {119, "changeRow", "Change Row", 10},
    {120, "changeOrder", "Change Order", 12},
    {121, "waitOn", "Wait ON", 12},
    {122, "waitOff", "Wait OFF", 12},
    {123, "level", "Level", 10},
    {124, "hp", "HP", 10},
    {125, "mp", "MP", 10},
    {126, "normalStatus", "Normal", 8},
    {127, "experienceShort", "Experience (Abbr.)", 2},
    {128, "levelShort", "Level (Abbr.)", 2},
    {129, "hpShort", "HP (Abbr.)", 2},
    {130, "mpShort", "MP (Abbr.)", 2},
    {131, "mpCost", "MP Cost", 10},
    {132, "attack", "Attack", 10},
    {133, "defense", "Defense", 10},
    {134, "mind", "Mind", 10},
    {135, "agility", "Agility", 10},
    {136, "weapon", "Weapon", 10},
    {137, "shield", "Shield", 10},
    {138, "body", "Body", 10},
    {139, "head", "Head", 10},
    {140, "accessory", "Accessory", 10},
    {146, "chooseSaveFile", "Choose file to save", 50},
    {147, "chooseLoadFile", "Choose file to load", 50},
    {148, "saveFile", "Choose save file", 10},
    {151, "endGameConfirmation", "End game confirmation", 50},
    {152, "yes", "Yes", 10},
    {153, "no", "No", 10},
};

// First chunk of each shop type's eleven consecutive messages: shop A spans 41 to 51, B 54 to 64
// and C 67 to 77, matching the shopA, shopB and shopC rows of kTerms.
constexpr int kShopFirstChunk[] = {41, 54, 67};
// Inn A spans chunks 80 to 84 and inn B 85 to 89, five messages each.
constexpr int kInnFirstChunk[] = {80, 85};

// The index pack lets each row pass its entry's chunk ID as the TextAddress template argument.
// That argument must be a constant, so kTerms has to stay constexpr.
template <size_t... I>
RecordSchema MakeSchema(std::index_sequence<I...>) {
  using X = Fields<TLcfVocabulary>;
  return RecordSchema("TLcfVocabulary",
                      {
                          X::Row(kTerms[I].chunkId, FieldKind::StringField, kTerms[I].name,
                                 &TLcfVocabulary::TextAddress<kTerms[I].chunkId>, &field_ops::StringOps())...,
                      });
}

}  // namespace

std::span<const VocabularyTerm> VocabularyTerms() {
  // A view of the static table, valid for the whole program.
  return kTerms;
}

const RecordSchema& TLcfVocabulary::Schema() const {
  // Built once. The index sequence covers every kTerms entry, so an entry added to the table gets
  // its row here with no other change.
  static const RecordSchema schema = MakeSchema(std::make_index_sequence<std::size(kTerms)>());
  return schema;
}

std::optional<TLcfVocabularyShop> TLcfVocabulary::Shop(int type) {
  // Types 0 to 2 index kShopFirstChunk. The returned view keeps a pointer to this vocabulary, so
  // it must not be used once the vocabulary is gone.
  if (type < 0 || type >= static_cast<int>(std::size(kShopFirstChunk))) return std::nullopt;
  return TLcfVocabularyShop(*this, kShopFirstChunk[type]);
}

std::optional<TLcfVocabularyInn> TLcfVocabulary::Inn(int type) {
  // Types 0 and 1 only; the same lifetime rule as Shop applies.
  if (type < 0 || type >= static_cast<int>(std::size(kInnFirstChunk))) return std::nullopt;
  return TLcfVocabularyInn(*this, kInnFirstChunk[type]);
}

ByteString& TLcfVocabularyShop::operator[](Message message) const {
  // Adds the message number to the first chunk: shop B (54) with kSaleDone (10) reaches chunk 64.
  // Text uses at(), so an ID past kLastChunk throws std::out_of_range instead of reading outside
  // texts_.
  return vocabulary_->Text(first_ + message);
}

ByteString& TLcfVocabularyInn::operator[](Message message) const {
  // Inn A (80) with kLeave (4) reaches chunk 84, innA.leave.
  return vocabulary_->Text(first_ + message);
}

}  // namespace tessaly
