#pragma once

/// Points the guide's hand at where an unworn piece can go: a slot of the member in view, else a member in the strip.
void pointAtFreeEquipmentSlot(int memberInView);
