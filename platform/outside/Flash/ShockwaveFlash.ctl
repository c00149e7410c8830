# The Flash player's designer: an empty black surface in pixels.
begin UserControl ShockwaveFlash
  Width = 4800
  Height = 3600
  ScaleMode = 3
  BorderStyle = 0
  BackColor = 0x00000000
end
