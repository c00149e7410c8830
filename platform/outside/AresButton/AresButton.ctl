# The picture button's designer: a surface in pixels, the size of a panel button.
begin UserControl AresButton
  Width = 1455
  Height = 300
  ScaleMode = 3
  BorderStyle = 0
end
