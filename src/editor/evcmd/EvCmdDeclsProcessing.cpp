// Battle, shop, inn and name input processing, transfer and locations, vehicles
// and the map queries: the dialogs 10710 to 10920.
#include "core/events/EventCode.h"
#include "editor/evcmd/EvCmdRows.h"

namespace tessaly {

namespace {

// Copies a choice list into owned strings so it can feed a combo or radio row.
std::vector<std::string> Strings(ChoiceList list) {
  return {list.begin(), list.end()};
}

// The opener from the slots, followed by the branches its options ask for.
TLcfEventScriptList WriteWithBranches(const EvCmdState& state, const TLcfEventScriptList& original,
                                      int32_t code) {
  // Builds the opener from slots 0 up, then hands it to BlockCarryingBodies, which keeps the
  // bodies of the original's branches only when the original starts with this same code.
  return BlockCarryingBodies(PlainLine(code, state), original);
}

// Slot 2 picks the background: 1 shows the backdrop picker and 2 shows the terrain list at slot 8.
// Escape and defeat sit in slots 3 and 4, first strike in 5 and formation in 6.
EvCmdDecl BattleProcessing() {
  EvRows rows =
      FixedOrVariableRows("Troop", 0, DataListRow("ComboBoxTroop", "Troop", 1, EvDbSource::Troops), "Troop");
  AddRows(
      rows,
      {
          RadioRow("RadioGroupBackground", "Battle Background", 2, {"Map Default", "Specify", "Terrain"})
              .In("Battle Background"),
          MaterialRow("MaterialBoxBackground", "Background", "Backdrop").In("Battle Background").When(2, 1),
          DataListRow("ComboBoxTerrain", "Terrain", 8, EvDbSource::Terrain)
              .In("Battle Background")
              .When(2, 2),
          RadioRow("RadioGroupEscape", "Escape", 3, {"Disallow Escape", "End Event Processing", "Branch"})
              .In("Escape Handling"),
          RadioRow("RadioGroupDefeat", "Defeat", 4, {"Game Over", "Branch"}).In("Defeat Handling"),
          CheckRow("CheckBoxFirstStrike", "First Strike", 5).In("Options"),
          ComboRow("ComboBoxFormation", "Formation", 6, Strings(kFormations)).In("Options"),
      });
  // The defaults set slot 1, the troop, to 1 and slot 8, the terrain, to 1, and every other slot
  // to 0.
  EvCmdDecl decl =
      MakeDecl(evcode::kStartCombat, "Battle Processing", std::move(rows), {0, 1, 0, 0, 0, 0, 0, 0, 1});
  // Which branch headers follow the opener is decided from its parameters, so changing escape or
  // defeat handling adds or drops branches when the command is written.
  decl.write = [](const EvCmdState& state, const TLcfEventScriptList& original) {
    return WriteWithBranches(state, original, evcode::kStartCombat);
  };
  return decl;
}

// Slot 0 is the shop type, slot 1 the message style and slot 2 the branch switch. The goods list
// lives in the state's list and is hidden when slot 0 holds 2.
EvCmdDecl ShopProcessing() {
  EvRows rows = {
      RadioRow("RadioGroupShopType", "Shop Type", 0, {"Buy and Sell", "Buy Only", "Sell Only"})
          .In("Shop Type"),
      ComboRow("ComboBoxMessage", "Message Style", 1, {"Style A", "Style B", "Style C"}),
      ItemListRow("ListBoxItems", "Goods").WhenNot(0, 2),
      CheckRow("CheckBoxBranch", "Set handling for transaction / no transaction", 2),
  };
  EvCmdDecl decl = MakeDecl(evcode::kCallShop, "Shop Processing", std::move(rows));
  decl.write = [](const EvCmdState& state, const TLcfEventScriptList& original) {
    // The state is const, so clearing the goods is done on a copy.
    EvCmdState written = state;
    if (state.At(0) == 2) written.list.clear();  // a sell-only shop offers nothing
    return WriteWithBranches(written, original, evcode::kCallShop);
  };
  return decl;
}

// The price in slot 1 is limited to 0 through 999999. No defaults are given here.
EvCmdDecl InnProcessing() {
  EvRows rows = {
      ComboRow("ComboBoxMessage", "Message Style", 0, {"Style A", "Style B"}),
      NumberRow("DialEditPrice", "Price", 1, 0, 999999),
      CheckRow("CheckBoxBranch", "Set handling for stay / leave", 2),
  };
  EvCmdDecl decl = MakeDecl(evcode::kCallInn, "Inn Processing", std::move(rows));
  decl.write = [](const EvCmdState& state, const TLcfEventScriptList& original) {
    return WriteWithBranches(state, original, evcode::kCallInn);
  };
  return decl;
}

// Map, X, Y as fixed numbers (with the position picker) or as variables.
EvRows PlaceRows(int kindSlot, int mapSlot, int xSlot, int ySlot, const std::string& group) {
  EvRows rows = {
      RadioRow("RadioGroupPlace", group, kindSlot, {"Fixed", "Variable"}).In(group),
      PositionRow("PositionBox", "Position", mapSlot, xSlot, ySlot).In(group).When(kindSlot, 0),
  };
  // Only callers that pass a real map slot get a Map ID variable.
  if (mapSlot >= 0)
    rows.push_back(VariableRow("DashBoxMapVar", "Map ID", mapSlot).In(group).When(kindSlot, 1));
  rows.push_back(VariableRow("DashBoxXVar", "X", xSlot).In(group).When(kindSlot, 1));
  rows.push_back(VariableRow("DashBoxYVar", "Y", ySlot).In(group).When(kindSlot, 1));
  return rows;
}

EvRows ThreeVariables() {
  return {
      VariableRow("DashBoxMapVar", "Map ID", 0),
      VariableRow("DashBoxXVar", "X Coordinate", 1),
      VariableRow("DashBoxYVar", "Y Coordinate", 2),
  };
}

// Slot 0 is fixed or variable, slots 1 and 2 hold X and Y, and slot 3 is the result variable. The
// defaults give fixed 0,0 and variable 1.
EvCmdDecl MapQuery(int32_t code, std::string caption) {
  EvRows rows = PlaceRows(0, -1, 1, 2, "Location");
  rows.push_back(VariableRow("DashBoxResultVar", "Store in Variable", 3));
  return MakeDecl(code, std::move(caption), std::move(rows), {0, 0, 0, 1});
}

}  // namespace

// Vehicle rows use slot 0 for the vehicle, slot 1 for the kind and slots 2 to 4 for map, X and Y.
// Event rows use slot 0 for the event, slot 1 for the kind and slots 2 and 3 for X and Y. Any
// declaration already in the map under the same code is overwritten.
void AddProcessingAndMapDecls(std::map<int32_t, EvCmdDecl>& decls) {
  EvRows vehicle = {ComboRow("ComboBoxVehicle", "Vehicle", 0, Strings(kVehicles))};
  AddRows(vehicle, PlaceRows(1, 2, 3, 4, "Location"));
  EvRows eventPlace = {EventRefRow("ComboBoxEvent", "Event", 0)};
  AddRows(eventPlace, PlaceRows(1, -1, 2, 3, "Location"));
  // Initializer-list elements are const, so each declaration is copied out here before it is moved
  // into the map.
  for (EvCmdDecl decl : {
           BattleProcessing(),
           ShopProcessing(),
           InnProcessing(),
           MakeDecl(10740, "Name Input Processing",
                    {
                        DataListRow("ComboBoxActor", "Actor", 0, EvDbSource::Actors),
                        RadioRow("RadioGroupLetters", "Initial Letters", 1, {"Letters", "Symbols"})
                            .In("Initial Letters"),
                        CheckRow("CheckBoxShowName", "Show Current Name", 2),
                    },
                    {1, 0, 1}),
           MakeDecl(10810, "Transfer Player",
                    {
                        PositionRow("PositionBox", "Destination", 0, 1, 2),
                        ComboRow("ComboBoxFacing", "Facing", 3, Strings(kFacings)),
                    },
                    {1}),
           MakeDecl(10820, "Get Player Location", ThreeVariables(), {1, 1, 1}),
           MakeDecl(10830, "Move to Variable Location", ThreeVariables(), {1, 1, 1}),
           MakeDecl(10850, "Set Vehicle Location", std::move(vehicle), {0, 0, 1}),
           MakeDecl(10860, "Set Event Location", std::move(eventPlace), {kFirstFixedEventRef + 4}),
           MakeDecl(10870, "Swap Event Location",
                    {EventRefRow("ComboBoxEvent1", "First Event", 0),
                     EventRefRow("ComboBoxEvent2", "Second Event", 1)},
                    {kFirstFixedEventRef + 4, kFirstFixedEventRef + 4}),
           MapQuery(10910, "Get Terrain ID"),
           MapQuery(10920, "Get Event ID"),
       })
    decls[decl.code] = std::move(decl);
}

}  // namespace tessaly
