// Every config table the game ships, loaded once at start-up: a missing or
// malformed one stops the game with a TableError before any record is
// written. A table's .cpp adds itself to the list:
//   PRELOAD_TABLE(ConfigEntity);
#pragma once

#include <string_view>

using TableLoader = void (*)();

// Adds a loader to the list (at static initialisation); returns true.
bool RegisterTableLoader(std::string_view name, TableLoader load);

// Runs every loader in the list, in the order they were added. Throws
// TableError for the first table that can't be read.
void PreloadTables();

template <class Entity>
void PreloadTable() {
  Entity::Instance();
}

#define PRELOAD_TABLE(Entity) \
  [[maybe_unused]] static const bool Entity##Preloaded = RegisterTableLoader(#Entity, &PreloadTable<Entity>)
