# The media player's designer: a black surface in pixels.
begin UserControl MediaPlayer
  Width = 4800
  Height = 3600
  ScaleMode = 3
  BorderStyle = 0
  BackColor = 0x00000000
end
