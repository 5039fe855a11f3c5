#pragma once

// Makes the component classes of this folder known to the engine by name.
void registerHudComponents();
