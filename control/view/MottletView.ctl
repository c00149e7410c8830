# The control's designer: a surface measured in pixels with a single border, the animation's
# timer, and the hidden picture box that frame exports draw into (placed outside the design area).
begin UserControl MottletView
  Width = 1050
  Height = 915
  ScaleMode = 3
  BorderStyle = 1
  begin Timer Timer1
    Enabled = False
    Interval = 30
  end
  begin PictureBox Picture1
    Visible = False
    BorderStyle = 0
    AutoSize = False
    AutoRedraw = True
    BackColor = 0x80000005
    Left = 100
    Top = 0
    Width = 16
    Height = 16
  end
end
