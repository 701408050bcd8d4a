#pragma once
// The New Factory's generator room, vault and VIP pad, each on its pad of the ground plan.

namespace scenes {

struct NewFactoryParts;

// The three below, in this order (the New Factory's table of stations lists this one).
void BuildNewFactorySite(NewFactoryParts& parts);
// Area Generator, building 71: a room model per building level, each with its battery row and alternator.
void BuildNewGeneratorRoom(NewFactoryParts& parts);
// Area Vault, building 61: a vault model per building level and the tip jar in front.
void BuildNewVault(NewFactoryParts& parts);
// The VIP manager with its template vehicle and routes, and the VIP-cash offer it needs when the scene has
// none yet.
void BuildVipPad(NewFactoryParts& parts);

// Models the builders give: building levels of the generator room and the vault, batteries per room.
inline constexpr int kNewGeneratorRooms = 5;
inline constexpr int kNewGeneratorBatteries = 8;
inline constexpr int kNewVaultRooms = 5;
// The vault's building id (area Vault 6, its first building).
inline constexpr int kNewVaultBuildingId = 61;
inline constexpr const char* kVipVehicleTemplate = "NewFactory/VipVehicle";

}  // namespace scenes
