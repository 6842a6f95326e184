#pragma once
// Registers the component classes of the platform services with the type registry. Safe to call more
// than once.
namespace platform {
void RegisterServicesComponents();
}
